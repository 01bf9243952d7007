#include "platform/assets/JsonLayout.h"

#include <algorithm>

namespace rw {

namespace {

// A value stays on one line when its line fits in this many columns and it nests at most this deep: a vector, a
// reference, a small record, a short list of points. Lists of objects (components, children, overrides) always
// put each entry on a line of its own.
constexpr size_t LineLimit = 120;
constexpr int InlineDepth = 2;

std::string ScalarText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Appends the one-line text of `value` to `out`; false when it does not fit or nests too deep.
bool AppendInline(const Json& value, int depth, size_t budget, std::string& out) {
    if (!value.is_object() && !value.is_array()) {
        out += ScalarText(value);
        return out.size() <= budget;
    }
    if (value.empty()) {
        out += value.is_array() ? "[]" : "{}";
        return out.size() <= budget;
    }
    if (depth == 0) {
        return false;
    }
    if (value.is_array() &&
        std::any_of(value.begin(), value.end(), [](const Json& entry) { return entry.is_object(); })) {
        return false;
    }
    out += value.is_array() ? "[" : "{";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ", ";
        first = false;
        if (value.is_object()) {
            out += ScalarText(Json(it.key()));
            out += ": ";
        }
        if (!AppendInline(*it, depth - 1, budget, out)) {
            return false;
        }
    }
    out += value.is_array() ? "]" : "}";
    return out.size() <= budget;
}

// `column` is where the value starts on its line; one more column is kept for a following comma.
void Write(const Json& value, size_t indent, size_t column, std::string& out) {
    const size_t budget = column + 1 < LineLimit ? LineLimit - column - 1 : 0;
    std::string inlineText;
    if (AppendInline(value, InlineDepth, budget, inlineText)) {
        out += inlineText;
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += value.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ",\n";
        first = false;
        out += inner;
        size_t column = inner.size();
        if (value.is_object()) {
            const std::string key = ScalarText(Json(it.key())) + ": ";
            out += key;
            column += key.size();
        }
        Write(*it, indent + 2, column, out);
    }
    out += '\n';
    out += std::string(indent, ' ');
    out += value.is_array() ? "]" : "}";
}

}  // namespace

std::string JsonLayout::Format(const Json& value) {
    std::string out;
    Write(value, 0, 0, out);
    out += '\n';
    return out;
}

}  // namespace rw

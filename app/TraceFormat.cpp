/*
 * Builds the text of a trace line and the JSON values that go into it. Line walks objects and
 * arrays itself to place the spaces, and leaves scalars and empty containers to ToCompactText.
 */
#include "app/TraceFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/FloatText.h"

namespace rw {

std::string TraceFormat::Line(const Json& value) {
    if (value.is_object() && !value.empty()) {
        std::string text = "{";
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) {
                text += ", ";
            }
            text += ToCompactText(Json(it.key())) + ": " + Line(it.value());
        }
        return text + "}";
    }
    if (value.is_array() && !value.empty()) {
        std::string text = "[";
        for (size_t i = 0; i < value.size(); ++i) {
            text += (i == 0 ? "" : ", ") + Line(value[i]);
        }
        return text + "]";
    }
    return ToCompactText(value);
}

Json TraceFormat::Number(float value) {
    // JSON has no way to write infinity or NaN, so they become null.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char buffer[32];
    // One byte of the buffer is held back for the terminator that strtod needs.
    auto [end, failure] = FloatText::ToChars(buffer, buffer + sizeof buffer - 1, value);
    if (failure != std::errc()) {
        return static_cast<double>(value);
    }
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

Json TraceFormat::TimeScale(float scale) {
    // The bound keeps the cast within int64_t. 1.0f is written as 1 and 0.5f stays 0.5; infinity
    // equals its own floor but fails the bound, so Number turns it into null.
    return std::floor(scale) == scale && std::fabs(scale) < 1e6f ? Json(static_cast<int64_t>(scale)) : Number(scale);
}

Json TraceFormat::Value(const KeyValueStore::Value& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
        return *number;
    }
    if (const auto* number = std::get_if<float>(&value)) {
        return Number(*number);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return nullptr;
}

}  // namespace rw

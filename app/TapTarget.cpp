/*
 * Turns the text of a tap target into its parts, prints the parts back as text and looks the
 * target up in a scene. Parse checks only the shape; whether the type, field or object exists is
 * found out by Resolve, afresh on each call. A non-empty objectName marks the "@Name" form for
 * both Text and Resolve. The lookups want exactly one match, and none or several give nullptr with
 * a message.
 */
#include "app/TapTarget.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {

bool IsIdentifier(std::string_view text) {
    // The casts to unsigned char are needed because the cctype functions are undefined for
    // negative values, which a plain char can hold for bytes outside ASCII.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front()))) {
        return false;
    }
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

// Searches on below and beside a match instead of stopping at it, since the caller has to know
// whether the name is unique.
void CollectNamed(SceneObject& object, std::string_view name, std::vector<SceneObject*>& found) {
    if (object.name == name) {
        found.push_back(&object);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        CollectNamed(*object.Child(i), name, found);
    }
}

}  // namespace

std::optional<TapTarget> TapTarget::Parse(std::string_view text) {
    TapTarget target;
    // Whatever follows the @ is the name, dots and brackets included. A lone "@" is refused
    // because an empty objectName would make the target read as the field form.
    if (!text.empty() && text.front() == '@') {
        if (text.size() == 1) {
            return std::nullopt;
        }
        target.objectName = std::string(text.substr(1));
        return target;
    }
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view field = text.substr(dot + 1);
    const size_t bracket = field.find('[');
    if (bracket != std::string_view::npos) {
        // This check also keeps the subtraction below from wrapping: with a closing bracket
        // present, the size is at least bracket + 2. For "list[12]" the bracket is at 4 and the
        // size is 8, which leaves the 2 digits from position 5.
        if (field.back() != ']') {
            return std::nullopt;
        }
        const std::string_view digits = field.substr(bracket + 1, field.size() - bracket - 2);
        size_t index = 0;
        auto [stop, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // Parsing stops at the first character that is no digit, so "1x" fails on the stop
        // position, while an index too large for size_t fails on the error code.
        if (digits.empty() || failure != std::errc() || stop != digits.data() + digits.size()) {
            return std::nullopt;
        }
        target.index = index;
        field = field.substr(0, bracket);
    }
    // Only the first dot splits the text, so a second one stays in the field and is refused here.
    if (!IsIdentifier(text.substr(0, dot)) || !IsIdentifier(field)) {
        return std::nullopt;
    }
    target.componentType = std::string(text.substr(0, dot));
    target.field = std::string(field);
    return target;
}

std::string TapTarget::Text() const {
    if (!objectName.empty()) {
        return "@" + objectName;
    }
    std::string text = componentType + "." + field;
    if (index) {
        text += "[" + std::to_string(*index) + "]";
    }
    return text;
}

Object* TapTarget::Resolve(const Scene& scene, std::string& error) const {
    return objectName.empty() ? ResolveField(scene, error) : ResolveName(scene, error);
}

Object* TapTarget::ResolveField(const Scene& scene, std::string& error) const {
    const TypeInfo* type = TypeRegistry::Find(componentType);
    if (type == nullptr || !type->isComponent()) {
        error = "no component type is called " + componentType;
        return nullptr;
    }
    std::vector<Component*> live;
    for (Component* component : scene.FindObjectsOfType<Component>()) {
        if (type->IsInstance(*component)) {
            live.push_back(component);
        }
    }
    if (live.size() != 1) {
        error = live.empty() ? "no live " + componentType + " is in the scene"
                             : std::to_string(live.size()) + " live " + componentType + "s are in the scene, not one";
        return nullptr;
    }
    const auto [info, owner] = type->FindField(type->FromComponent(*live.front()), field);
    if (info == nullptr) {
        error = componentType + " has no field " + field + " (it has: " + type->FieldNames() + ")";
        return nullptr;
    }
    std::vector<Object*> references;
    info->CollectReferences(owner, references);
    const size_t at = index.value_or(0);
    // Without an index the field must hold exactly one reference; with one, the index must be
    // below the count. For a list of three, "T.f" fails, "T.f[2]" gives the last entry and
    // "T.f[3]" fails.
    if (references.empty() || (!index && references.size() != 1) || at >= references.size()) {
        error = Text() + " refers to " + std::to_string(references.size()) + " objects";
        return nullptr;
    }
    if (references[at] == nullptr) {
        error = Text() + " is empty";
        return nullptr;
    }
    return references[at];
}

Object* TapTarget::ResolveName(const Scene& scene, std::string& error) const {
    std::vector<SceneObject*> found;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        CollectNamed(*scene.Root(i), objectName, found);
    }
    if (found.size() != 1) {
        error = found.empty() ? "no scene object is called " + objectName
                              : std::to_string(found.size()) + " scene objects are called " + objectName + ", not one";
        return nullptr;
    }
    return found.front();
}

}  // namespace rw

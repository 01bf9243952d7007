#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

class Object;
class Scene;

// Names a widget the way scenarios and the autoplayer do: "Component.field", "Component.field[i]" (entry i of a
// list of references) or "@Name" (the one scene object of that name).
struct TapTarget {
    std::string componentType;  // empty for "@Name"
    std::string field;
    std::optional<size_t> index;
    std::string objectName;  // set for "@Name" only

    // Nothing for a text of none of the three shapes.
    static std::optional<TapTarget> Parse(std::string_view text);
    std::string Text() const;

    // The object or component the target names in the scene right now, or nullptr with why in `error`: no live
    // component of the type (or more than one), no such field, an empty reference, an index past the end.
    Object* Resolve(const Scene& scene, std::string& error) const;

private:
    Object* ResolveField(const Scene& scene, std::string& error) const;
    Object* ResolveName(const Scene& scene, std::string& error) const;
};

}  // namespace rw

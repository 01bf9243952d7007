#pragma once

#include <optional>
#include <string_view>

#include "platform/json/Json.h"

namespace rw {

class ReadContext;
class Transform;

// How prefab files write a transform: {"localPosition": [...], "localEulerAngles": [...], "localScale": [...]},
// each left out at its default. The Euler angles are the ones the designer typed (Transform keeps them), so a
// deck turned to (-90, 90, 90) stays written that way instead of as an equivalent triple.
class TransformFields {
public:
    // Null when every part is at its default.
    static Json Write(const Transform& transform);
    // Parts left out are reset to their defaults.
    static void Read(const Json& json, Transform& transform, ReadContext& context);

    // One part by name, for overrides; nullopt / false for another name.
    static std::optional<Json> ReadField(const Transform& transform, std::string_view field);
    static bool WriteField(Transform& transform, std::string_view field, const Json& value, ReadContext& context);
    static bool IsField(std::string_view field);
};

}  // namespace rw

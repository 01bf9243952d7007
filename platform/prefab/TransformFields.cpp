/*
 * Converts a Transform's local position, Euler angles and scale to and from JSON. Write and Read
 * treat the three as one record in which a missing member stands for its default. ReadField and
 * WriteField treat one part by name, without regard to defaults. Both pairs share the member names
 * below, so what one writes the other finds.
 */
#include "platform/prefab/TransformFields.h"

#include "platform/core/Transform.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/ValueTraits.h"

namespace rw {

namespace {

constexpr std::string_view Position = "localPosition";
constexpr std::string_view EulerAngles = "localEulerAngles";
constexpr std::string_view Scale = "localScale";

// Uses a context of its own that is dropped on return, so callers need not supply one.
Json VectorJson(const Vector3& value) {
    WriteContext unused;
    return ValueTraits<Vector3>::ToJson(value, unused);
}

}  // namespace

Json TransformFields::Write(const Transform& transform) {
    Json json = Json::object();
    if (transform.localPosition() != Vector3::Zero()) {
        json[Position] = VectorJson(transform.localPosition());
    }
    if (transform.localEulerAngles() != Vector3::Zero()) {
        json[EulerAngles] = VectorJson(transform.localEulerAngles());
    }
    if (transform.localScale() != Vector3::One()) {
        json[Scale] = VectorJson(transform.localScale());
    }
    // A transform at position 0, angles 0 and scale 1 gives null instead of an empty object.
    return json.empty() ? Json(nullptr) : json;
}

// Collects into locals that start at the defaults and assigns all three at the end, even after
// errors. A value that is not an object therefore logs one error and resets the transform.
void TransformFields::Read(const Json& json, Transform& transform, ReadContext& context) {
    Vector3 position = Vector3::Zero();
    Vector3 euler = Vector3::Zero();
    Vector3 scale = Vector3::One();
    if (!json.is_object()) {
        context.Error(JsonValue::Expected("an object with localPosition, localEulerAngles and localScale", json));
    } else {
        for (const auto& [member, value] : json.items()) {
            // Keeps the member on the JSON path until the end of this pass, so errors inside the
            // vector name it.
            auto scope = context.Enter(member);
            if (member == Position) {
                ValueTraits<Vector3>::FromJson(value, position, context);
            } else if (member == EulerAngles) {
                ValueTraits<Vector3>::FromJson(value, euler, context);
            } else if (member == Scale) {
                ValueTraits<Vector3>::FromJson(value, scale, context);
            } else {
                context.Error("unknown member '" + member +
                              "' of a transform; expected localPosition, localEulerAngles or localScale");
            }
        }
    }
    transform.SetLocalPosition(position);
    transform.SetLocalEulerAngles(euler);
    transform.SetLocalScale(scale);
}

bool TransformFields::IsField(std::string_view field) {
    return field == Position || field == EulerAngles || field == Scale;
}

// Unlike Write, gives a part at its default too: an unscaled transform returns its ones, not null.
std::optional<Json> TransformFields::ReadField(const Transform& transform, std::string_view field) {
    if (field == Position) {
        return VectorJson(transform.localPosition());
    }
    if (field == EulerAngles) {
        return VectorJson(transform.localEulerAngles());
    }
    if (field == Scale) {
        return VectorJson(transform.localScale());
    }
    return std::nullopt;
}

// The result tells whether the name is a transform part, not whether the value was usable.
bool TransformFields::WriteField(Transform& transform, std::string_view field, const Json& value,
                                 ReadContext& context) {
    if (!IsField(field)) {
        return false;
    }
    // The final case can take angles without a test because IsField has ruled out other names.
    Vector3 read = field == Position ? transform.localPosition()
                   : field == Scale  ? transform.localScale()
                                     : transform.localEulerAngles();
    // Comparing counts detects a failure in this value alone: if 2 errors came before and the
    // vector adds one, 3 differs from 2 and the transform is left as it was.
    const size_t errors = context.errorCount();
    ValueTraits<Vector3>::FromJson(value, read, context);
    if (context.errorCount() != errors) {
        return true;
    }
    if (field == Position) {
        transform.SetLocalPosition(read);
    } else if (field == Scale) {
        transform.SetLocalScale(read);
    } else {
        transform.SetLocalEulerAngles(read);
    }
    return true;
}

}  // namespace rw

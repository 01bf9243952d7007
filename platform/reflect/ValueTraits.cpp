/*
 * Converts field values to and from JSON, one pair of functions per value type, and describes each
 * type with a shared ValueType. Readers of plain values check the JSON first and assign only once
 * it has been accepted, so a bad value is reported through the context and the old one stays.
 * Enums go through their name tables when they have them. References are read in two stages: the
 * path is resolved to an object, and for a component reference the object's components are then
 * searched for the one that is meant.
 */
#include "platform/reflect/ValueTraits.h"

#include <map>
#include <memory>

#include "platform/core/EnumNames.h"
#include "platform/core/Transform.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {

// N comes from the array passed in, so the caller's array size sets the required length: with
// float[3], a list of two or four numbers is refused.
template <size_t N>
bool ReadFloats(const Json& json, float (&values)[N]) {
    if (!json.is_array() || json.size() != N) {
        return false;
    }
    // Numbers are collected here first, so a bad third entry does not leave the caller's array
    // half filled.
    float read[N];
    for (size_t i = 0; i < N; ++i) {
        std::optional<float> number = JsonValue::ToFloat(json[i]);
        if (!number) {
            return false;
        }
        read[i] = *number;
    }
    for (size_t i = 0; i < N; ++i) {
        values[i] = read[i];
    }
    return true;
}

// Uses the same FromFloat as a single float field, so a number looks the same alone and inside a
// vector.
Json Floats(std::initializer_list<float> values) {
    Json array = Json::array();
    for (float value : values) {
        array.push_back(JsonValue::FromFloat(value));
    }
    return array;
}

// Gives the name used in error messages. The registry comes first; Transform and Component have
// fixed names for when they are not found there, and other types fall back to the compiler's own
// spelling.
std::string DisplayName(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Find(type)) {
        return info->name();
    }
    if (type == std::type_index(typeid(Transform))) {
        return "Transform";
    }
    if (type == std::type_index(typeid(Component))) {
        return "Component";
    }
    return type.name();
}

}  // namespace

const ValueType& ValueTraits<bool>::Type() {
    // A function-local static, as in the other Type functions: it exists by the time a
    // registration asks for it during static initialisation, and every caller gets the same
    // object.
    static const ValueType type(ValueType::Kind::Bool, typeid(bool));
    return type;
}
Json ValueTraits<bool>::ToJson(const bool& value, WriteContext&) {
    return Json(value);
}
void ValueTraits<bool>::FromJson(const Json& json, bool& value, ReadContext& context) {
    // Only a JSON boolean will do; 0, 1 and "true" are reported as errors.
    if (!json.is_boolean()) {
        context.Error(JsonValue::Expected("true or false", json));
        return;
    }
    value = json.get<bool>();
}

const ValueType& ValueTraits<int32_t>::Type() {
    static const ValueType type(ValueType::Kind::Int32, typeid(int32_t));
    return type;
}
Json ValueTraits<int32_t>::ToJson(const int32_t& value, WriteContext&) {
    return Json(value);
}
void ValueTraits<int32_t>::FromJson(const Json& json, int32_t& value, ReadContext& context) {
    // The conversion gives no value for JSON it does not accept, and the field then keeps its old
    // number.
    std::optional<int32_t> number = JsonValue::ToInt32(json);
    if (!number) {
        context.Error(JsonValue::Expected("a whole number (32-bit)", json));
        return;
    }
    value = *number;
}

const ValueType& ValueTraits<int64_t>::Type() {
    static const ValueType type(ValueType::Kind::Int64, typeid(int64_t));
    return type;
}
Json ValueTraits<int64_t>::ToJson(const int64_t& value, WriteContext&) {
    return Json(value);
}
void ValueTraits<int64_t>::FromJson(const Json& json, int64_t& value, ReadContext& context) {
    std::optional<int64_t> number = JsonValue::ToInt64(json);
    if (!number) {
        context.Error(JsonValue::Expected("a whole number (64-bit)", json));
        return;
    }
    value = *number;
}

const ValueType& ValueTraits<float>::Type() {
    static const ValueType type(ValueType::Kind::Float, typeid(float));
    return type;
}
Json ValueTraits<float>::ToJson(const float& value, WriteContext&) {
    return JsonValue::FromFloat(value);
}
void ValueTraits<float>::FromJson(const Json& json, float& value, ReadContext& context) {
    std::optional<float> number = JsonValue::ToFloat(json);
    if (!number) {
        context.Error(JsonValue::ExpectedFloats("a number", json));
        return;
    }
    value = *number;
}

const ValueType& ValueTraits<double>::Type() {
    static const ValueType type(ValueType::Kind::Double, typeid(double));
    return type;
}
Json ValueTraits<double>::ToJson(const double& value, WriteContext&) {
    return Json(value);
}
void ValueTraits<double>::FromJson(const Json& json, double& value, ReadContext& context) {
    std::optional<double> number = JsonValue::ToDouble(json);
    if (!number) {
        context.Error(JsonValue::Expected("a number", json));
        return;
    }
    value = *number;
}

const ValueType& ValueTraits<std::string>::Type() {
    static const ValueType type(ValueType::Kind::String, typeid(std::string));
    return type;
}
Json ValueTraits<std::string>::ToJson(const std::string& value, WriteContext&) {
    return Json(value);
}
void ValueTraits<std::string>::FromJson(const Json& json, std::string& value, ReadContext& context) {
    if (!json.is_string()) {
        context.Error(JsonValue::Expected("a text", json));
        return;
    }
    value = json.get<std::string>();
}

const ValueType& ValueTraits<Vector2>::Type() {
    static const ValueType type(ValueType::Kind::Vector2, typeid(Vector2));
    return type;
}
Json ValueTraits<Vector2>::ToJson(const Vector2& value, WriteContext&) {
    return Floats({value.x, value.y});
}
void ValueTraits<Vector2>::FromJson(const Json& json, Vector2& value, ReadContext& context) {
    float read[2];
    if (!ReadFloats(json, read)) {
        context.Error(JsonValue::ExpectedFloats("[x, y]", json));
        return;
    }
    value = Vector2(read[0], read[1]);
}

const ValueType& ValueTraits<Vector3>::Type() {
    static const ValueType type(ValueType::Kind::Vector3, typeid(Vector3));
    return type;
}
Json ValueTraits<Vector3>::ToJson(const Vector3& value, WriteContext&) {
    return Floats({value.x, value.y, value.z});
}
void ValueTraits<Vector3>::FromJson(const Json& json, Vector3& value, ReadContext& context) {
    float read[3];
    if (!ReadFloats(json, read)) {
        context.Error(JsonValue::ExpectedFloats("[x, y, z]", json));
        return;
    }
    value = Vector3(read[0], read[1], read[2]);
}

const ValueType& ValueTraits<Quaternion>::Type() {
    static const ValueType type(ValueType::Kind::Quaternion, typeid(Quaternion));
    return type;
}
// Rotations are written as the Euler angles designers type, in degrees.
Json ValueTraits<Quaternion>::ToJson(const Quaternion& value, WriteContext&) {
    // The four quaternion components are not stored. FromJson rebuilds the rotation from these
    // three angles, so both sides must keep the x, y, z order.
    const Vector3 euler = value.EulerAngles();
    return Floats({euler.x, euler.y, euler.z});
}
void ValueTraits<Quaternion>::FromJson(const Json& json, Quaternion& value, ReadContext& context) {
    float read[3];
    if (!ReadFloats(json, read)) {
        context.Error(JsonValue::ExpectedFloats("Euler angles [x, y, z] in degrees", json));
        return;
    }
    value = Quaternion::Euler(read[0], read[1], read[2]);
}

const ValueType& ValueTraits<Color>::Type() {
    static const ValueType type(ValueType::Kind::Color, typeid(Color));
    return type;
}
Json ValueTraits<Color>::ToJson(const Color& value, WriteContext&) {
    return Floats({value.r, value.g, value.b, value.a});
}
// Designers may also type a hex text ("#FF8800"), as paint programs show colours.
void ValueTraits<Color>::FromJson(const Json& json, Color& value, ReadContext& context) {
    // A text that is not a valid hex colour falls through on purpose: it is not an array, so
    // ReadFloats refuses it and the error below names both accepted forms.
    if (json.is_string()) {
        if (std::optional<Color> parsed = Color::FromHex(json.get<std::string>())) {
            value = *parsed;
            return;
        }
    }
    // Alpha is required in the list form, so [1, 0.5, 0] is refused for having three entries.
    float read[4];
    if (!ReadFloats(json, read)) {
        context.Error(JsonValue::ExpectedFloats("[r, g, b, a] or \"#RRGGBBAA\"", json));
        return;
    }
    value = Color(read[0], read[1], read[2], read[3]);
}

const ValueType& EnumValues::Type(std::type_index type) {
    // Enums share this one function instead of having a static each, so their descriptions are
    // made on first request and kept by type. The returned reference stays valid when other enums
    // are added later.
    static std::map<std::type_index, std::unique_ptr<ValueType>> types;
    auto& entry = types[type];
    if (!entry) {
        entry = std::make_unique<ValueType>(ValueType::Kind::Enum, type);
    }
    return *entry;
}

Json EnumValues::ToJson(std::type_index type, int64_t value) {
    // A value without a name, such as a combination of flags that has none of its own, is written
    // as its number so that it is not lost.
    if (std::optional<std::string> name = EnumNames::NameOf(type, value)) {
        return Json(*name);
    }
    return Json(value);
}

// Accepts a name, or a number. When the enum has a name table, a number must match one of its
// entries; without a table any 64-bit whole number passes.
std::optional<int64_t> EnumValues::FromJson(std::type_index type, const Json& json, ReadContext& context) {
    const std::vector<EnumNames::Entry>* entries = EnumNames::Entries(type);
    // Dereferences entries, so it may be called only when the table exists; both uses below check
    // that first.
    auto names = [entries]() {
        std::string list;
        for (const auto& [value, name] : *entries) {
            list += list.empty() ? "" : ", ";
            list += name;
        }
        return list;
    };
    if (json.is_string() && entries != nullptr) {
        if (std::optional<int64_t> value = EnumNames::ValueOf(type, json.get<std::string>())) {
            return value;
        }
        // A text that names no entry ends here and is not tried as a number.
        context.Error(JsonValue::Expected("one of " + names(), json));
        return std::nullopt;
    }
    if (std::optional<int64_t> value = JsonValue::ToInt64(json)) {
        if (entries == nullptr || EnumNames::NameOf(type, *value)) {
            return value;
        }
    }
    context.Error(JsonValue::Expected(entries != nullptr ? "one of " + names() : std::string("a whole number"), json));
    return std::nullopt;
}

bool ListValues::CheckList(const Json& json, ReadContext& context) {
    if (!json.is_array()) {
        context.Error(JsonValue::Expected("a list [...]", json));
        return false;
    }
    return true;
}

// Only reports the mismatch and returns nothing, so the caller carries on either way. With a
// length of 3 and a list of 2, the message says 3 expected and 2 found.
void ListValues::CheckLength(const Json& json, size_t length, ReadContext& context) {
    if (json.size() != length) {
        context.Error("expected a list of " + std::to_string(length) + " entries, got " + std::to_string(json.size()));
    }
}

const ValueType& ValueTraits<Ref<SceneObject>>::Type() {
    // The description carries the type referred to, SceneObject, and not the Ref wrapper.
    static const ValueType type(ValueType::Kind::ObjectRef, typeid(SceneObject));
    return type;
}

Json ValueTraits<Ref<SceneObject>>::ToJson(const Ref<SceneObject>& value, WriteContext& context) {
    const SceneObject* target = value.Get();
    return target != nullptr ? context.ObjectRef(*target) : Json(nullptr);
}

void ValueTraits<Ref<SceneObject>>::FromJson(const Json& json, Ref<SceneObject>& value, ReadContext& context) {
    // An empty optional means the JSON was malformed and the field stays as it is. A null pointer
    // inside the optional is a real result and clears the field.
    if (std::optional<SceneObject*> found = RefValues::ReadObject(json, context)) {
        value = *found;
    }
}

// Three outcomes: nullopt for JSON of the wrong shape, nullptr for a JSON null or a path that
// leads nowhere, and otherwise the object. The last case of nullptr is reported as an error, the
// JSON null is not.
std::optional<SceneObject*> RefValues::ReadObject(const Json& json, ReadContext& context) {
    if (json.is_null()) {
        return nullptr;
    }
    // The tests run left to right, so "ref" is looked at only once it is known to exist.
    if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string()) {
        context.Error(JsonValue::Expected("a reference {\"ref\": \"path/of/object\"} or null", json));
        return std::nullopt;
    }
    const std::string path = json["ref"].get<std::string>();
    SceneObject* target = context.ResolveObject(path);
    if (target == nullptr) {
        context.Error("no object at '" + path + "'");
    }
    return target;
}

// Follows the same convention as ReadObject: nullopt only for a wrong shape, nullptr for null and
// for a well-formed reference that cannot be satisfied. `accepts` decides whether a component fits
// the field, and fieldType is used for messages.
std::optional<Component*> RefValues::ReadComponent(const Json& json, ReadContext& context, std::type_index fieldType,
                                                   bool (*accepts)(const Component&)) {
    if (json.is_null()) {
        return nullptr;
    }
    // "component" and "index" are each optional, and an index may come without a component.
    // value_or(-1) makes a value that is not a whole number fail the same test as a negative one.
    const bool wellFormed = json.is_object() && json.contains("ref") && json["ref"].is_string() &&
                            (!json.contains("component") || json["component"].is_string()) &&
                            (!json.contains("index") || JsonValue::ToInt32(json["index"]).value_or(-1) >= 0);
    if (!wellFormed) {
        context.Error(JsonValue::Expected(
            "a reference {\"ref\": \"path/of/object\", \"component\": \"Type\", \"index\": n} or null", json));
        return std::nullopt;
    }
    // Dereferencing the optional relies on the checks above: null has been handled and wellFormed
    // covers all that ReadObject demands, so it cannot return nullopt here. A path without an
    // object has already been reported there.
    SceneObject* object = *RefValues::ReadObject(json, context);
    if (object == nullptr) {
        return nullptr;
    }
    const std::string path = json["ref"].get<std::string>();
    // The shape check has ruled out negative numbers, so the cast cannot wrap. No index means the
    // first match.
    const size_t index = json.contains("index") ? static_cast<size_t>(*JsonValue::ToInt32(json["index"])) : 0;

    std::string wanted = DisplayName(fieldType);
    const TypeInfo* named = nullptr;
    bool namedTransform = false;
    if (json.contains("component")) {
        wanted = json["component"].get<std::string>();
        // Transform is recognised by its literal name and tested with a cast below, so it needs no
        // entry in the registry.
        namedTransform = wanted == "Transform";
        named = namedTransform ? nullptr : TypeRegistry::Find(wanted);
        if (!namedTransform && (named == nullptr || !named->isComponent())) {
            context.Error("unknown component type '" + wanted + "'");
            return nullptr;
        }
    }
    Component* found = nullptr;
    size_t seen = 0;
    for (const auto& component : object->Components()) {
        // A named type decides the match when there is one; otherwise whatever the field accepts
        // counts. IsInstance also matches derived types, so these take part in the numbering.
        const bool matches = namedTransform     ? dynamic_cast<const Transform*>(component.get()) != nullptr
                             : named != nullptr ? named->IsInstance(*component)
                                                : accepts(*component);
        // seen advances only on a match. With Wheel, Light, Wheel on the object and a reference to
        // Wheel at index 1, the first Wheel compares 0 and moves seen to 1, Light is passed over,
        // and the second Wheel is taken.
        if (matches && seen++ == index) {
            found = component.get();
            break;
        }
    }
    if (found == nullptr) {
        context.Error("'" + path + "' has no " + wanted + " component" +
                      (index > 0 ? " at index " + std::to_string(index) : ""));
        return nullptr;
    }
    // Matters when the file names a type: the object may have that component while the field holds
    // another kind. Without a name, accepts has already been applied in the loop.
    if (!accepts(*found)) {
        context.Error("the " + wanted + " on '" + path + "' is not a " + DisplayName(fieldType));
        return nullptr;
    }
    return found;
}

}  // namespace rw

/*
 * Maps each kind of reflected value to a fixed readable name through one switch, keeping no state.
 */
#include "platform/reflect/ValueType.h"

namespace rw {

// The view points at a string literal, so it stays valid for the whole run and callers may keep
// it.
std::string_view ValueType::KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return "bool";
        case Kind::Int32:
            return "int32";
        case Kind::Int64:
            return "int64";
        case Kind::Float:
            return "float";
        case Kind::Double:
            return "double";
        case Kind::String:
            return "string";
        case Kind::Enum:
            return "enum";
        case Kind::Vector2:
            return "Vector2";
        case Kind::Vector3:
            return "Vector3";
        case Kind::Quaternion:
            return "Quaternion";
        case Kind::Color:
            return "Color";
        case Kind::List:
            return "list";
        case Kind::Array:
            return "array";
        case Kind::Record:
            return "record";
        case Kind::ObjectRef:
            return "object reference";
        case Kind::ComponentRef:
            return "component reference";
        case Kind::AssetRef:
            return "asset reference";
    }
    // Every enumerator returns above, so only a number outside the enum, such as 17 cast to Kind,
    // gets here.
    return "?";
}

}  // namespace rw

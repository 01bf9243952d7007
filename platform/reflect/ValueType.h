#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeindex>

namespace rw {

// What a reflected value is: the file readers and writers dispatch on it, and the editor picks a widget by it.
struct ValueType {
    enum class Kind : int32_t {
        Bool = 0,
        Int32 = 1,
        Int64 = 2,
        Float = 3,
        Double = 4,
        String = 5,
        Enum = 6,
        Vector2 = 7,
        Vector3 = 8,
        Quaternion = 9,
        Color = 10,
        List = 11,
        Array = 12,
        Record = 13,
        ObjectRef = 14,
        ComponentRef = 15,
        AssetRef = 16
    };

    ValueType(Kind valueKind, std::type_index valueType, const ValueType* valueElement = nullptr,
              size_t valueLength = 0)
        : kind(valueKind), type(valueType), element(valueElement), length(valueLength) {}

    Kind kind;
    // The C++ type; for enums, records, referenced components and assets the one the editor needs to know.
    std::type_index type;
    // Lists and arrays: the element's type; nullptr otherwise.
    const ValueType* element;
    // Arrays: their fixed length.
    size_t length;

    static std::string_view KindName(Kind kind);
};

}  // namespace rw

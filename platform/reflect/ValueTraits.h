#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/json/Json.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/CopyContext.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/ValueType.h"
#include "platform/reflect/WriteContext.h"

namespace rw {

// How one kind of field value is described, written to JSON, read from it, copied, and searched for references.
// Each trait has:
//     static const ValueType& Type();
//     static Json ToJson(const T&, WriteContext&);
//     static void FromJson(const Json&, T&, ReadContext&);   // on bad input: reports, leaves the value as it was
//     static void Copy(const T& from, T& to, const CopyContext&);
//     static void CollectReferences(const T&, std::vector<Object*>&);
//     static constexpr bool plain;                           // no references inside: copying is assignment
//
// A class type without a trait of its own is a record: a plain struct registered with RW_REFLECT and handled
// field by field. Asset references get their trait from platform/assets/AssetRef.h.
template <class T, class Enable = void>
struct ValueTraits {
    static_assert(std::is_class_v<T>,
                  "unsupported field type: use bool, int32_t, int64_t, float, double, std::string, an enum, a math "
                  "type, std::vector or std::array of those, a record, Ref<SceneObject>, Ref<Component type> or "
                  "AssetRef<T>");
    static constexpr bool plain = false;
    static const ValueType& Type() {
        static const ValueType type(ValueType::Kind::Record, typeid(T));
        return type;
    }
    static Json ToJson(const T& value, WriteContext& context);
    static void FromJson(const Json& json, T& value, ReadContext& context);
    static void Copy(const T& from, T& to, const CopyContext& context);
    static void CollectReferences(const T& value, std::vector<Object*>& found);
};

// The record operations by type (defined in Reflection.cpp); the record trait forwards to them.
struct RecordValues {
    static Json ToJson(std::type_index type, const void* record, WriteContext& context);
    static void FromJson(std::type_index type, void* record, const Json& json, ReadContext& context);
    // False when the record type is not registered (the trait then copies by assignment).
    static bool Copy(std::type_index type, const void* from, void* to, const CopyContext& context);
    static void CollectReferences(std::type_index type, const void* record, std::vector<Object*>& found);
};

template <class T, class Enable>
Json ValueTraits<T, Enable>::ToJson(const T& value, WriteContext& context) {
    return RecordValues::ToJson(typeid(T), &value, context);
}
template <class T, class Enable>
void ValueTraits<T, Enable>::FromJson(const Json& json, T& value, ReadContext& context) {
    RecordValues::FromJson(typeid(T), &value, json, context);
}
template <class T, class Enable>
void ValueTraits<T, Enable>::Copy(const T& from, T& to, const CopyContext& context) {
    if (!RecordValues::Copy(typeid(T), &from, &to, context)) {
        to = from;
    }
}
template <class T, class Enable>
void ValueTraits<T, Enable>::CollectReferences(const T& value, std::vector<Object*>& found) {
    RecordValues::CollectReferences(typeid(T), &value, found);
}

// Values without references: copied by assignment.
template <class T>
struct PlainValueTraits {
    static constexpr bool plain = true;
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
    static void CollectReferences(const T&, std::vector<Object*>&) {}
};

#define RW_REFLECT_SCALAR_TRAITS(T)                                             \
    template <>                                                                 \
    struct ValueTraits<T> : PlainValueTraits<T> {                               \
        static const ValueType& Type();                                         \
        static Json ToJson(const T& value, WriteContext& context);              \
        static void FromJson(const Json& json, T& value, ReadContext& context); \
    }

RW_REFLECT_SCALAR_TRAITS(bool);
RW_REFLECT_SCALAR_TRAITS(int32_t);
RW_REFLECT_SCALAR_TRAITS(int64_t);
RW_REFLECT_SCALAR_TRAITS(float);
RW_REFLECT_SCALAR_TRAITS(double);
RW_REFLECT_SCALAR_TRAITS(std::string);
RW_REFLECT_SCALAR_TRAITS(Vector2);
RW_REFLECT_SCALAR_TRAITS(Vector3);
RW_REFLECT_SCALAR_TRAITS(Quaternion);
RW_REFLECT_SCALAR_TRAITS(Color);

#undef RW_REFLECT_SCALAR_TRAITS

// Enumerations by the names registered with EnumNames (a number when the enum has none).
struct EnumValues {
    static const ValueType& Type(std::type_index type);
    static Json ToJson(std::type_index type, int64_t value);
    static std::optional<int64_t> FromJson(std::type_index type, const Json& json, ReadContext& context);
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainValueTraits<E> {
    static const ValueType& Type() { return EnumValues::Type(typeid(E)); }
    static Json ToJson(const E& value, WriteContext&) {
        return EnumValues::ToJson(typeid(E), static_cast<int64_t>(value));
    }
    static void FromJson(const Json& json, E& value, ReadContext& context) {
        if (std::optional<int64_t> read = EnumValues::FromJson(typeid(E), json, context)) {
            value = static_cast<E>(*read);
        }
    }
};

// Shared checks of the list and array traits.
struct ListValues {
    static bool CheckList(const Json& json, ReadContext& context);
    static void CheckLength(const Json& json, size_t length, ReadContext& context);
};

template <class T>
struct ValueTraits<std::vector<T>> {
    using Element = ValueTraits<T>;
    static constexpr bool plain = Element::plain;
    static const ValueType& Type() {
        static const ValueType type(ValueType::Kind::List, typeid(std::vector<T>), &Element::Type());
        return type;
    }
    static Json ToJson(const std::vector<T>& list, WriteContext& context) {
        Json array = Json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            const T& element = list[i];
            array.push_back(Element::ToJson(element, context));
        }
        return array;
    }
    static void FromJson(const Json& json, std::vector<T>& list, ReadContext& context) {
        if (!ListValues::CheckList(json, context)) {
            return;
        }
        list.clear();
        list.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            auto scope = context.Enter(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool element = false;
                Element::FromJson(json[i], element, context);
                list[i] = element;
            } else {
                Element::FromJson(json[i], list[i], context);
            }
        }
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& context) {
        if constexpr (plain) {
            to = from;
        } else {
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) {
                Element::Copy(from[i], to[i], context);
            }
        }
    }
    static void CollectReferences(const std::vector<T>& list, std::vector<Object*>& found) {
        if constexpr (!plain) {
            for (const T& element : list) {
                Element::CollectReferences(element, found);
            }
        }
    }
};

template <class T, size_t N>
struct ValueTraits<std::array<T, N>> {
    using Element = ValueTraits<T>;
    static constexpr bool plain = Element::plain;
    static const ValueType& Type() {
        static const ValueType type(ValueType::Kind::Array, typeid(std::array<T, N>), &Element::Type(), N);
        return type;
    }
    static Json ToJson(const std::array<T, N>& values, WriteContext& context) {
        Json array = Json::array();
        for (const T& element : values) {
            array.push_back(Element::ToJson(element, context));
        }
        return array;
    }
    // A list of another length is reported; the entries that fit are read.
    static void FromJson(const Json& json, std::array<T, N>& values, ReadContext& context) {
        if (!ListValues::CheckList(json, context)) {
            return;
        }
        ListValues::CheckLength(json, N, context);
        for (size_t i = 0; i < N && i < json.size(); ++i) {
            auto scope = context.Enter(i);
            Element::FromJson(json[i], values[i], context);
        }
    }
    static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const CopyContext& context) {
        if constexpr (plain) {
            to = from;
        } else {
            for (size_t i = 0; i < N; ++i) {
                Element::Copy(from[i], to[i], context);
            }
        }
    }
    static void CollectReferences(const std::array<T, N>& values, std::vector<Object*>& found) {
        if constexpr (!plain) {
            for (const T& element : values) {
                Element::CollectReferences(element, found);
            }
        }
    }
};

// Reading references: parses {"ref": path, "component": type, "index": n} and finds the target. A value of the
// wrong shape is reported and gives nullopt (the field keeps its value); a reference that leads nowhere is
// reported and reads as empty.
struct RefValues {
    static std::optional<SceneObject*> ReadObject(const Json& json, ReadContext& context);
    // `accepts` tells whether a component is of the field's type.
    static std::optional<Component*> ReadComponent(const Json& json, ReadContext& context, std::type_index fieldType,
                                                   bool (*accepts)(const Component&));
};

template <>
struct ValueTraits<Ref<SceneObject>> {
    static constexpr bool plain = false;
    static const ValueType& Type();
    static Json ToJson(const Ref<SceneObject>& value, WriteContext& context);
    static void FromJson(const Json& json, Ref<SceneObject>& value, ReadContext& context);
    static void Copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, const CopyContext& context) {
        SceneObject* original = from.Get();
        to = original != nullptr ? static_cast<SceneObject*>(context.Remap(original)) : nullptr;
    }
    static void CollectReferences(const Ref<SceneObject>& value, std::vector<Object*>& found) {
        found.push_back(value.Get());
    }
};

template <class T>
struct ValueTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool plain = false;
    static const ValueType& Type() {
        static const ValueType type(ValueType::Kind::ComponentRef, typeid(T));
        return type;
    }
    static Json ToJson(const Ref<T>& value, WriteContext& context) {
        const T* target = value.Get();
        return target != nullptr ? context.ComponentRef(*target) : Json(nullptr);
    }
    static void FromJson(const Json& json, Ref<T>& value, ReadContext& context) {
        std::optional<Component*> found = RefValues::ReadComponent(
            json, context, typeid(T),
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
        if (found) {
            value = *found != nullptr ? dynamic_cast<T*>(*found) : nullptr;
        }
    }
    // The copy of a component is of the same type as the original, so the downcasts are exact.
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& context) {
        T* original = from.Get();
        to = original != nullptr ? static_cast<T*>(static_cast<Component*>(context.Remap(original))) : nullptr;
    }
    static void CollectReferences(const Ref<T>& value, std::vector<Object*>& found) { found.push_back(value.Get()); }
};

}  // namespace rw

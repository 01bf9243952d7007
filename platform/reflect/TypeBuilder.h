#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/FieldAccessors.h"
#include "platform/reflect/FieldBuilder.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

template <class T>
class TypeRegistration;

// Reports names that files reserve and names registered twice.
void CheckReflectedFieldName(const TypeInfo& type, const std::string& name);
// "rw::Vehicle" and "Vehicle" both name the type "Vehicle": files use the plain class name.
std::string ReflectedTypeName(std::string_view spelledName);

// What a registration body calls: one line per field, in the order the inspector and the files show them.
template <class T>
class TypeBuilder {
public:
    // A data member, possibly declared in a base class: Field("speed", &Mover::speed).
    template <class V, class C>
    FieldBuilder Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to the registered type");
        return Add(std::move(name), ValueTraits<V>::Type(),
                   std::make_unique<MemberAccess<T, V>>(static_cast<V T::*>(member)));
    }

    // A getter and a setter: Property("mass", &RigidBody::mass, &RigidBody::SetMass).
    template <class Getter, class Setter>
    FieldBuilder Property(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(std::is_invocable_v<Setter, T&, const V&>, "Property: the setter must take the getter's value");
        return Add(std::move(name), ValueTraits<V>::Type(),
                   std::make_unique<PropertyAccess<T, V, Getter, Setter>>(getter, setter));
    }

    // The registered base class whose fields come first.
    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base: B must be a base class of T");
        _info->SetBase(typeid(B), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); });
    }

private:
    template <class>
    friend class TypeRegistration;

    FieldBuilder Add(std::string name, const ValueType& type, std::unique_ptr<FieldAccess> access) {
        CheckReflectedFieldName(*_info, name);
        _info->AddField(FieldInfo(std::move(name), type, std::move(access)));
        return FieldBuilder(*_info, _info->ownFields().size() - 1);
    }

    TypeInfo* _info = nullptr;
};

// The registration body of one type; RW_REFLECT defines Build for it. A class with private fields to register
// declares `friend struct Reflector<ClassName>;`.
template <class T>
struct Reflector : TypeBuilder<T> {
    void Build();
};

// Registers T during static initialisation: names it, runs its registration body, and for components records how
// to make one and how to recognise one.
template <class T>
class TypeRegistration {
public:
    explicit TypeRegistration(std::string_view spelledName) {
        auto info = std::make_unique<TypeInfo>(ReflectedTypeName(spelledName), typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            info->SetComponentFunctions(CreateFunction(), &IsInstance, &FromComponent, AddRequiredFunction());
        }
        Reflector<T> reflector;
        reflector._info = info.get();
        reflector.Build();
        TypeRegistry::Add(std::move(info));
    }

private:
    static bool IsInstance(const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }
    static void* FromComponent(Component& component) { return static_cast<T*>(&component); }

    static TypeInfo::CreateComponentFunction CreateFunction() {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            return []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        } else {
            return nullptr;
        }
    }

    template <class R>
    static void AddIfMissing(SceneObject& object) {
        if (object.GetComponent<R>() == nullptr) {
            object.AddComponent<R>();
        }
    }
    template <class... R>
    static TypeInfo::AddRequiredFunction AddRequiredOf(RequiredComponents<R...>*) {
        return [](SceneObject& object) { (AddIfMissing<R>(object), ...); };
    }
    static TypeInfo::AddRequiredFunction AddRequiredFunction() {
        if constexpr (requires { typename T::Requires; }) {
            return AddRequiredOf(static_cast<typename T::Requires*>(nullptr));
        } else {
            return nullptr;
        }
    }
};

}  // namespace rw

#define RW_REFLECT_CONCAT_INNER(a, b) a##b
#define RW_REFLECT_CONCAT(a, b) RW_REFLECT_CONCAT_INNER(a, b)

// Registers a type next to its class, in its .cpp, at the scope of namespace rw:
//     RW_REFLECT(GameManager) { Field("uiManager", &GameManager::uiManager).Heading("Managers"); }
//     RW_REFLECT(LiftMechanism) { Base<Mechanisms>(); Field("color", &LiftMechanism::color); }
// The name in files is the class name without namespaces; RW_REFLECT_AS(T, "Name") gives another.
#define RW_REFLECT_AS(T, NAME)                                                             \
    template <>                                                                            \
    void Reflector<T>::Build();                                                            \
    namespace {                                                                            \
    const ::rw::TypeRegistration<T> RW_REFLECT_CONCAT(rwTypeRegistration, __LINE__){NAME}; \
    }                                                                                      \
    template <>                                                                            \
    void Reflector<T>::Build()

#define RW_REFLECT(T) RW_REFLECT_AS(T, #T)

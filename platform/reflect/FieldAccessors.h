#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ValueTraits.h"

namespace rw {

// A data member `V Owner::*`.
template <class Owner, class V>
class MemberAccess final : public FieldAccess {
public:
    explicit MemberAccess(V Owner::*member) : _member(member) {}

    Json Read(const void* owner, WriteContext& context) const override {
        return ValueTraits<V>::ToJson(Of(owner), context);
    }
    void Write(void* owner, const Json& value, ReadContext& context) const override {
        ValueTraits<V>::FromJson(value, Of(owner), context);
    }
    void Copy(const void* from, void* to, const CopyContext& context) const override {
        ValueTraits<V>::Copy(Of(from), Of(to), context);
    }
    void CollectReferences(const void* owner, std::vector<Object*>& found) const override {
        ValueTraits<V>::CollectReferences(Of(owner), found);
    }

private:
    const V& Of(const void* owner) const { return static_cast<const Owner*>(owner)->*_member; }
    V& Of(void* owner) const { return static_cast<Owner*>(owner)->*_member; }

    V Owner::*_member;
};

// A value behind a getter and a setter: components whose state lives elsewhere (a rigid body's in the physics
// world) or that react to a change.
template <class Owner, class V, class Getter, class Setter>
class PropertyAccess final : public FieldAccess {
public:
    PropertyAccess(Getter getter, Setter setter) : _getter(getter), _setter(setter) {}

    Json Read(const void* owner, WriteContext& context) const override {
        return ValueTraits<V>::ToJson(Get(owner), context);
    }
    // Starts from the current value, so a bad entry inside a list or record keeps the rest as it was.
    void Write(void* owner, const Json& value, ReadContext& context) const override {
        V current = Get(owner);
        ValueTraits<V>::FromJson(value, current, context);
        std::invoke(_setter, *static_cast<Owner*>(owner), current);
    }
    void Copy(const void* from, void* to, const CopyContext& context) const override {
        V copy = Get(to);
        ValueTraits<V>::Copy(Get(from), copy, context);
        std::invoke(_setter, *static_cast<Owner*>(to), copy);
    }
    void CollectReferences(const void* owner, std::vector<Object*>& found) const override {
        ValueTraits<V>::CollectReferences(Get(owner), found);
    }

private:
    V Get(const void* owner) const { return std::invoke(_getter, *static_cast<const Owner*>(owner)); }

    Getter _getter;
    Setter _setter;
};

}  // namespace rw

#include "platform/prefab/ObjectCopier.h"

#include <algorithm>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectArena.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/EngineAccess.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {

// What an object or a component takes on average, so a copy's memory comes in few blocks.
constexpr size_t EntryBytesGuess = 256;
// An arena's first block is at most a megabyte, and the copier's lists keep their room from the copy before: past
// this many entries a count changes nothing, and counting a long level's template was one more walk of all of it.
constexpr size_t CountedEntriesLimit = (size_t{1} << 20) / EntryBytesGuess;

size_t CountEntriesBelow(const SceneObject& object, size_t count) {
    count += 1 + object.Components().size();
    for (size_t i = 0; i < object.ChildCount() && count < CountedEntriesLimit; ++i) {
        count = CountEntriesBelow(*object.Child(i), count);
    }
    return count;
}

// Objects and components of a tree, up to CountedEntriesLimit, so the lists and the arena are sized once.
size_t CountEntries(const SceneObject& object) {
    return std::min(CountEntriesBelow(object, 0), CountedEntriesLimit);
}

// For fields known to hold no reference: nothing is ever remapped.
class KeepAllContext final : public CopyContext {
public:
    Object* Remap(Object* original) const override { return original; }
};

const CopyContext& KeepAll() {
    static const KeepAllContext context;
    return context;
}

}  // namespace

ObjectCopier::SpareLists& ObjectCopier::Spare() {
    thread_local SpareLists spare;
    return spare;
}

ObjectCopier::ObjectCopier() {
    // A copier made while another works (a template read while a level is placed) starts with empty lists.
    _copies.swap(Spare().copies);
    _pending.swap(Spare().pending);
}

ObjectCopier::~ObjectCopier() {
    _copies.clear();
    _pending.clear();
    SpareLists& spare = Spare();
    if (_copies.capacity() > spare.copies.capacity()) {
        spare.copies.swap(_copies);
    }
    if (_pending.capacity() > spare.pending.capacity()) {
        spare.pending.swap(_pending);
    }
}

std::unique_ptr<SceneObject> ObjectCopier::CopyDetached(const SceneObject& original, Scene* joining) {
    const size_t entries = CountEntries(original);
    const ObjectArena::Scope arena(entries * EntryBytesGuess);
    std::unique_ptr<SceneObject> copy =
        internal::EngineAccess::CreateDetached(original.name, original.Components().size(), original.ChildCount());
    Prepare(entries);
    _joining = joining;
    CopyTree(original, *copy);
    _joining = nullptr;
    return copy;
}

void ObjectCopier::CopyInto(const SceneObject& original, SceneObject& target) {
    Prepare(CountEntries(original));
    target.name = original.name;
    CopyTree(original, target);
}

void ObjectCopier::Prepare(size_t entries) {
    _copies.reserve(_copies.size() + entries);
    _pending.reserve(_pending.size() + entries);
}

void ObjectCopier::CopyTree(const SceneObject& original, SceneObject& copy) {
    // A copy made into an object already in a scene grows there as any new object does; a detached copy only
    // registers with the scene it will join.
    const bool inScene = _joining == nullptr && copy.scene() != nullptr;
    copy.tag = original.tag;
    copy.SetActive(original.activeSelf());
    Record(&original, &copy);

    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.SetLocalPosition(from.localPosition());
    // The Euler angles first, then the exact rotation: the copy reads back the designer's angles.
    to.SetLocalEulerAngles(from.localEulerAngles());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    Record(&from, &to);

    const auto& components = original.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component& component = *components[i];
        const TypeInfo* type = TypeRegistry::Of(component);
        std::unique_ptr<Component> made = type != nullptr ? type->CreateComponent() : nullptr;
        if (!made) {
            Log::Error("Instantiate: a component of '" + ObjectPath::Absolute(original) + "' (" +
                       typeid(component).name() + ") is not a registered type that can be made; the copy lacks it.");
            continue;
        }
        Component* added = internal::EngineAccess::AddComponentInstance(copy, std::move(made));
        added->SetEnabled(component.enabled());
        Record(&component, added);
        // Outside a scene, fields that refer to nothing are copied while the object is at hand; only those that refer
        // to something wait until everything they may refer to has its copy.
        if (!inScene && RefersToNothing(*type, component)) {
            Reflection::CopyFields(*type, type->FromComponent(component), type->FromComponent(*added), KeepAll());
        } else {
            _pending.push_back({&component, added, type});
        }
    }
    if (_joining != nullptr) {
        internal::EngineAccess::RegisterWhileCopied(*_joining, copy);
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        const SceneObject& child = *original.Child(i);
        SceneObject* childCopy = inScene ? copy.CreateChild(child.name)
                                         : internal::EngineAccess::AppendDetachedChild(
                                               copy, child.name, child.Components().size(), child.ChildCount());
        CopyTree(child, *childCopy);
    }
}

bool ObjectCopier::RefersToNothing(const TypeInfo& type, const Component& component) {
    _references.clear();
    Reflection::CollectReferences(type, type.FromComponent(component), _references);
    return std::all_of(_references.begin(), _references.end(), [](const Object* target) { return target == nullptr; });
}

void ObjectCopier::CopyFields() {
    for (const PendingFields& pending : _pending) {
        Reflection::CopyFields(*pending.type, pending.type->FromComponent(*pending.original),
                               pending.type->FromComponent(*pending.copy), *this);
    }
    _pending.clear();
}

void ObjectCopier::Record(const Object* original, Object* copy) {
    const uint64_t id = original->InstanceId();
    _sorted = _sorted && (_copies.empty() || _copies.back().original < id);
    _copies.push_back({id, copy});
}

Object* ObjectCopier::Find(const Object* original) const {
    if (original == nullptr) {
        return nullptr;
    }
    const auto earlier = [](const CopyEntry& a, const CopyEntry& b) { return a.original < b.original; };
    if (!_sorted) {
        std::stable_sort(_copies.begin(), _copies.end(), earlier);
        _sorted = true;
    }
    const CopyEntry key{original->InstanceId(), nullptr};
    const auto found = std::lower_bound(_copies.begin(), _copies.end(), key, earlier);
    return found != _copies.end() && found->original == key.original ? found->copy : nullptr;
}

Object* ObjectCopier::Remap(Object* original) const {
    Object* copy = Find(original);
    return copy != nullptr ? copy : original;
}

Component* ObjectCopier::CopyOf(const Component& original) const {
    return static_cast<Component*>(Find(&original));
}

}  // namespace rw

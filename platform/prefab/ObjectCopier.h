#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/reflect/CopyContext.h"

namespace rw {

class Component;
class Object;
class Scene;
class SceneObject;
class TypeInfo;

// Copies trees of scene objects through reflection: names, tags, active flags, transforms, components in order
// with their saved fields, children in order. A reference to an object or component inside what is copied points
// at its copy; a reference to anything else is kept. Copies are built outside the scene, so nothing runs until a
// scene adopts them.
class ObjectCopier final : public CopyContext {
public:
    ObjectCopier();
    ~ObjectCopier() override;
    ObjectCopier(const ObjectCopier&) = delete;
    ObjectCopier& operator=(const ObjectCopier&) = delete;

    // A copy of `original` outside any scene. Call CopyFields before using it.
    //
    // Given `joining`, the scene that adopts the copy next (as Instantiate does), each object is registered with it
    // as soon as it and its components are made: registering it afterwards was one more walk over all of a long
    // level's new objects, long gone from the caches by then. The copy must then go to `joining`'s Adopt.
    std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original, Scene* joining = nullptr);
    // Makes `target`, a fresh object of a template, a copy of `original`. Call CopyFields before using it.
    void CopyInto(const SceneObject& original, SceneObject& target);
    // Copies the fields of every component copied so far; run once all trees that refer to each other are built.
    void CopyFields();

    Object* Remap(Object* original) const override;
    // The copy of a component of what was copied, or nullptr.
    Component* CopyOf(const Component& original) const;

private:
    struct PendingFields {
        const Component* original;
        Component* copy;
        const TypeInfo* type;
    };

    void Prepare(size_t entries);
    void CopyTree(const SceneObject& original, SceneObject& copy);
    void Record(const Object* original, Object* copy);
    bool RefersToNothing(const TypeInfo& type, const Component& component);
    // The copy of `original`, or nullptr.
    Object* Find(const Object* original) const;

    // An original, by its instance id, and its copy.
    struct CopyEntry {
        uint64_t original;
        Object* copy;
    };
    using CopyList = std::vector<CopyEntry>;
    using PendingList = std::vector<PendingFields>;
    // The lists of the copier before, kept with their room: every restart copies the same level again, and lists
    // the size of a long level were new memory, page by page, each time.
    struct SpareLists {
        CopyList copies;
        PendingList pending;
    };
    static SpareLists& Spare();

    // Each original with its copy, sorted by original when first looked up after a copy: a level of a few thousand
    // objects costs a few allocations instead of one for each of them. By instance id rather than address: a
    // template is made and copied in the same order, so the ids come sorted, where the addresses of a large
    // template's objects jump back at every new block of its arena and the list had to be sorted each time.
    mutable CopyList _copies;
    mutable bool _sorted = true;
    PendingList _pending;
    std::vector<Object*> _references;
    // The scene a detached copy under way is registered with (see CopyDetached).
    Scene* _joining = nullptr;
};

}  // namespace rw

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Time.h"

namespace rw {

class Component;
class Transform;
namespace internal {
struct EngineAccess;
}

// The running world: it owns the root objects, runs the lifecycle of their components and steps the frame.
//
// Creation: objects enter depth-first in sibling order; each component's creation step (Awake) runs, and then,
// if it is enabled and its object active in the hierarchy, its enabling step, component by component, object by
// object. Awake waits while the object is inactive. One frame (Step):
//   1. fixed steps: while the accumulated game time holds a whole fixed step, every FixedUpdate, then each
//      system's FixedStep (physics, then its trigger callbacks);
//   2. Update (Start runs right before a component's first frame);
//   3. routines whose wait is over, in the order they were started;
//   4. each system's Animate (tweens);
//   5. LateUpdate;
//   6. each system's Render;
//   7. pending destructions.
// Callbacks run in the order in which components were created.
//
// Orders of the tree walks, the same wherever they run (deactivation, destruction, scene teardown):
//   - enabling (Awake, OnEnable) and disabling (OnDisable) go parent first: an object's components in order, then
//     its children in sibling order, so a parent still sees its children enabled while it disables;
//   - destruction (OnDestroy) goes children first, then the object's components in order, so nothing outlives
//     what it was attached to; every OnDisable of the tree runs before the first OnDestroy;
//   - scene teardown takes the roots newest first.
//
// Changing the tree from a callback: while the scene walks a tree (the steps above, and the destructions at the
// end of the frame) it holds a busy guard. A reparenting or sibling move asked meanwhile is deferred until the
// outermost walk ends (still inside the call that started it, so no frame ever shows the old place); an object
// being destroyed cannot move out of its dying tree, nor can anything move into one. An object created under a
// dying parent dies with it without ever being created. Destroy is always deferred to the end of the frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that the class-wide operations of the game act on: the latest one made and not yet gone (an older
    // one again once a newer one is gone).
    static Scene* Active();

    // A new, active object at the end of `parent`'s children (or of the roots).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Takes a tree made outside the scene (a template copy) and runs its lifecycle. A copy registered with this
    // scene while it was made (ObjectCopier::CopyDetached given the scene) is not registered again.
    SceneObject* Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);

    // Deferred to the end of the frame; until then the object is still there and still found.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys every root not marked DontDestroyOnLoad (a change of scene), at the end of the frame.
    void DestroyNonPersistentRoots();

    size_t RootCount() const { return _roots.size(); }
    SceneObject* Root(size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }
    // "Root/Child/Grandchild" by names; the first match in sibling order.
    SceneObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // One frame of `realDeltaSeconds` of real time (the game time is that times the time scale, capped).
    void Step(float realDeltaSeconds);
    // Headless runs: `frames` frames of exactly 1/60 s each.
    void StepFrames(int frames, float realDeltaSeconds = Time::HeadlessDeltaTime);

    // True while the scene walks a tree (see above): structural changes wait for the walk to end.
    bool isWalkingTree() const { return _treeWalks > 0; }

    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    size_t ComponentCount() const;
    // Grows whenever a component (other than a transform) comes or goes: what was found in the scene before is
    // still there, and nothing new, while it stays the same.
    uint64_t componentsVersion() const { return _callbackListVersion; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend struct internal::EngineAccess;

    // Counts the nested tree walks; the outermost one applies the moves deferred meanwhile when it ends.
    class TreeWalk {
    public:
        explicit TreeWalk(Scene& scene);
        ~TreeWalk();
        TreeWalk(const TreeWalk&) = delete;
        TreeWalk& operator=(const TreeWalk&) = delete;

    private:
        Scene& _scene;
    };

    // A reparenting or sibling move asked during a walk.
    struct DeferredMove {
        Ref<Transform> transform;
        Ref<Transform> newParent;  // unset: to the roots
        bool toParent = false;     // false: a sibling move to `siblingIndex`
        bool worldPositionStays = true;
        size_t siblingIndex = 0;
    };

    void RegisterTree(SceneObject& object);
    // The object itself and its components, not its children.
    void RegisterObject(SceneObject& object);
    void Register(Component& component);
    void AwakenAndEnable(SceneObject& object);
    void AwakenAndEnableComponent(Component& component);
    void UpdateEnabledState(Component& component);
    void DisableTree(SceneObject& object, bool stopRoutines);
    void OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy);
    void Reparent(SceneObject& object, SceneObject* newParent);
    size_t RootIndex(const SceneObject& object) const;
    void SetRootIndex(SceneObject& object, size_t index);

    void DeferMove(DeferredMove move, const std::string& what);
    void ApplyDeferredMoves();
    // Runs every pending destruction now; refused while the scene steps or walks a tree.
    void FlushDestructions();
    void RunPendingDestructions();

    void RunPendingStarts();
    void RunFixedStep();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void MarkDestroying(SceneObject& object);
    void DestroyTreeCallbacks(SceneObject& object);
    void Unregister(Component& component);
    void UnregisterTree(SceneObject& object);
    void CompactCallbackList();

    // A component of the callback list that is a T, with the pointer dynamic_cast<T*> gave for it.
    struct TypedComponent {
        Component* component = nullptr;
        void* typed = nullptr;
    };
    using TypeMatch = void* (*)(Component*);
    template <class T>
    static void* MatchType(Component* component) {
        return dynamic_cast<T*>(component);
    }
    // One small number per type asked for, so the lists by type are found by index rather than by name.
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    // The components of the callback list that `match` takes, in its order. The game and the autoplayer look
    // objects up by type every frame; casting every component of the scene for each of those lookups was most of
    // a headless frame, and casting them all again whenever one came or went made a long level's frames cost what
    // the whole level holds. So a list drops the components that left since it was last asked for and casts only
    // the ones that joined.
    const std::vector<TypedComponent>& ComponentsOfType(size_t slot, TypeMatch match) const;
    struct TypeList;
    void ForgetLeavers(TypeList& list) const;
    void TrimLeavers();
    static constexpr size_t MinLeaversKept = 1024;

    std::vector<std::unique_ptr<SceneObject>> _roots;
    // Every live component but transforms, in creation order; destroyed ones leave a nullptr until compaction.
    std::vector<Component*> _callbackList;
    // Grows whenever a component joins or leaves the callback list.
    uint64_t _callbackListVersion = 0;
    // Components that left the callback list, in the order they left; the lists by type catch up with it. It is
    // emptied at compaction once every list has caught up, and once it outgrows the callback list the lists are
    // worked out anew instead.
    std::vector<const Component*> _leavers;
    struct TypeList {
        bool built = false;
        // How far into the callback list and into the leavers this list has looked.
        size_t scanned = 0;
        size_t leaversSeen = 0;
        std::vector<TypedComponent> components;
        // What the cast gave for each dynamic type met so far: whether it is a T, and where its T part lies from
        // its Component part (fixed for a complete object of one type). A long level brings thousands of new
        // components of a dozen types, each list cast all of them, and a failed cast walks the whole hierarchy.
        struct Answer {
            bool matches = false;
            std::ptrdiff_t offset = 0;
        };
        std::unordered_map<const std::type_info*, Answer> answers;
    };
    static void* MatchCached(TypeList& list, Component* component, TypeMatch match);
    mutable std::vector<TypeList> _typeLists;

    // The components a per-frame callback goes to, in creation order: the enabled and started ones of the callback
    // list whose type has the callback, worked out again when one may have joined or turned out to have none. Most
    // of a scene (its hidden panels above all) is asleep, and walking it three times a frame was most of a frame.
    struct CallbackRun {
        std::vector<Component*> components;
        uint64_t version = 0;
        uint64_t runnable = 0;
        bool built = false;
        bool stale = false;
    };
    // Grows whenever a component is enabled or started, so it may join the per-frame callbacks.
    uint64_t _runnableVersion = 0;
    template <class Call>
    void RunCallbacks(CallbackRun& run, uint8_t lacks, Call call);
    CallbackRun _fixedUpdates;
    CallbackRun _updates;
    CallbackRun _lateUpdates;
    std::vector<Component*> _pendingStarts;
    std::vector<Ref<SceneObject>> _pendingObjectDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    std::vector<DeferredMove> _deferredMoves;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
    RoutineScheduler _routines;
    int _treeWalks = 0;
    bool _stepping = false;
    uint64_t _nextCreationOrder = 1;
    double _fixedAccumulator = 0.0;
    bool _callbackListHasGaps = false;
    bool _tearingDown = false;
};

// Destroys through the object's scene; a child of a template is removed at once, a template root never.
void Destroy(SceneObject* object);
void Destroy(Component* component);

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const TypedComponent& entry : ComponentsOfType(TypeSlot<T>(), &MatchType<T>)) {
        if (includeInactive || entry.component->gameObject().activeInHierarchy()) {
            return static_cast<T*>(entry.typed);
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const TypedComponent& entry : ComponentsOfType(TypeSlot<T>(), &MatchType<T>)) {
        if (includeInactive || entry.component->gameObject().activeInHierarchy()) {
            found.push_back(static_cast<T*>(entry.typed));
        }
    }
    return found;
}

template <class T>
T& Scene::System() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    std::unique_ptr<T> system;
    if constexpr (std::is_constructible_v<T, Scene&>) {
        system = std::make_unique<T>(*this);
    } else {
        system = std::make_unique<T>();
    }
    T& reference = *system;
    _systems.emplace_back(std::type_index(typeid(T)), std::move(system));
    return reference;
}

template <class T>
T* Scene::FindSystem() const {
    for (const auto& [type, system] : _systems) {
        if (type == std::type_index(typeid(T))) {
            return static_cast<T*>(system.get());
        }
    }
    return nullptr;
}

}  // namespace rw

#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rw {

namespace {
// Every live scene, oldest first: the newest is the active one.
std::vector<Scene*> g_liveScenes;
// Accumulated game time is a sum of binary fractions; a step that is due "now" must not slip a frame.
constexpr double FixedStepTolerance = 1e-9;
}  // namespace

Scene::TreeWalk::TreeWalk(Scene& scene) : _scene(scene) {
    ++_scene._treeWalks;
}

Scene::TreeWalk::~TreeWalk() {
    if (--_scene._treeWalks == 0) {
        _scene.ApplyDeferredMoves();
    }
}

Scene::Scene() {
    g_liveScenes.push_back(this);
}

Scene::~Scene() {
    _tearingDown = true;
    {
        TreeWalk walk(*this);
        for (const auto& root : _roots) {
            MarkDestroying(*root);
        }
        // Every component still gets its disabling and destruction steps, roots in reverse so that later objects,
        // which may depend on earlier ones, go first. A root made meanwhile is marked at birth and skipped here.
        for (size_t i = _roots.size(); i > 0; --i) {
            DisableTree(*_roots[i - 1], true);
        }
        for (size_t i = _roots.size(); i > 0; --i) {
            DestroyTreeCallbacks(*_roots[i - 1]);
        }
    }
    _deferredMoves.clear();
    // Routine frames may hold locals that reach their owners: they go while every component still exists.
    _routines.DestroyAll();
    _callbackList.clear();
    ++_callbackListVersion;
    _leavers.clear();
    _typeLists.clear();
    _pendingStarts.clear();
    _roots.clear();
    // Newest first, one at a time: a system made while another was being made (keyboard shortcuts over the key
    // input) still finds it while it unsubscribes, and never sees one already gone.
    while (!_systems.empty()) {
        std::unique_ptr<SceneSystem> last = std::move(_systems.back().second);
        _systems.pop_back();
        last.reset();
    }
    std::erase(g_liveScenes, this);
}

Scene* Scene::Active() {
    return g_liveScenes.empty() ? nullptr : g_liveScenes.back();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    return Adopt(SceneObject::CreateDetached(std::move(name)), parent);
}

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    if (!tree) {
        return nullptr;
    }
    if (parent != nullptr && parent->scene() != this) {
        Log::Error("Adopt: the parent '" + parent->name + "' is not in this scene; the object becomes a root.");
        parent = nullptr;
    }
    SceneObject* object = tree.get();
    // Appending never disturbs a walk in progress (walks go by index and see the newcomer, or not, harmlessly).
    if (parent != nullptr) {
        parent->InsertChild(std::move(tree), parent->ChildCount());
    } else {
        _roots.push_back(std::move(tree));
    }
    object->RecomputeActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
    object->transform().MarkWorldDirty();
    if (object->_scene != this) {
        RegisterTree(*object);
    }
    const bool parentDying = parent != nullptr ? parent->_destroying : _tearingDown;
    if (parentDying) {
        // Enabled now, it would be destroyed without ever being disabled, and whatever it subscribed would stay.
        Log::Warning("CreateObject: '" + object->name + "' was made under '" + (parent ? parent->name : "the scene") +
                     "', which is being destroyed; it goes with it without being created.");
        MarkDestroying(*object);
        return object;
    }
    AwakenAndEnable(*object);
    return object;
}

void Scene::RegisterTree(SceneObject& object) {
    RegisterObject(object);
    for (const auto& child : object._children) {
        RegisterTree(*child);
    }
}

void Scene::RegisterObject(SceneObject& object) {
    object._scene = this;
    for (const auto& component : object._components) {
        Register(*component);
    }
}

size_t Scene::NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

const std::vector<Scene::TypedComponent>& Scene::ComponentsOfType(size_t slot, TypeMatch match) const {
    if (slot >= _typeLists.size()) {
        _typeLists.resize(slot + 1);
    }
    TypeList& list = _typeLists[slot];
    if (!list.built) {
        list.components.clear();
        list.scanned = 0;
        list.leaversSeen = _leavers.size();
        list.built = true;
    }
    ForgetLeavers(list);
    // Components only ever join at the end of the callback list, so the ones after `scanned` are all the new ones.
    for (; list.scanned < _callbackList.size(); ++list.scanned) {
        Component* component = _callbackList[list.scanned];
        if (component == nullptr) {
            continue;
        }
        if (void* typed = MatchCached(list, component, match)) {
            list.components.push_back({component, typed});
        }
    }
    return list.components;
}

void* Scene::MatchCached(TypeList& list, Component* component, TypeMatch match) {
    auto [found, isNew] = list.answers.try_emplace(&typeid(*component));
    TypeList::Answer& answer = found->second;
    if (isNew) {
        void* typed = match(component);
        answer.matches = typed != nullptr;
        answer.offset = typed != nullptr ? static_cast<char*>(typed) - reinterpret_cast<char*>(component) : 0;
    }
    return answer.matches ? reinterpret_cast<char*>(component) + answer.offset : nullptr;
}

void Scene::ForgetLeavers(TypeList& list) const {
    if (list.leaversSeen == _leavers.size()) {
        return;
    }
    // Only the list's own entries are compared: a leaver is never dereferenced, as it may be gone. An address a
    // leaver had can be taken by a component that joined since, but that one lies beyond `scanned` until the
    // leavers before it have been dropped.
    std::vector<const Component*> left(_leavers.begin() + static_cast<std::ptrdiff_t>(list.leaversSeen),
                                       _leavers.end());
    std::sort(left.begin(), left.end());
    std::erase_if(list.components, [&left](const TypedComponent& entry) {
        return std::binary_search(left.begin(), left.end(), static_cast<const Component*>(entry.component));
    });
    list.leaversSeen = _leavers.size();
}

void Scene::Register(Component& component) {
    component._creationOrder = _nextCreationOrder++;
    if (component._takesCallbacks) {
        component._callbackIndex = _callbackList.size();
        _callbackList.push_back(&component);
        ++_callbackListVersion;
    }
}

void Scene::AwakenAndEnable(SceneObject& object) {
    TreeWalk walk(*this);
    // Indexes, not iterators: an Awake may add components or children, which only ever appends.
    for (size_t i = 0; i < object._components.size(); ++i) {
        if (!object._activeInHierarchy || object._scene != this) {
            return;
        }
        AwakenAndEnableComponent(*object._components[i]);
    }
    for (size_t i = 0; i < object._children.size(); ++i) {
        if (!object._activeInHierarchy) {
            return;
        }
        SceneObject& child = *object._children[i];
        if (child._activeInHierarchy) {
            AwakenAndEnable(child);
        }
    }
}

void Scene::AwakenAndEnableComponent(Component& component) {
    if (!component._awoken) {
        component._awoken = true;
        component.Awake();
    }
    UpdateEnabledState(component);
}

void Scene::UpdateEnabledState(Component& component) {
    const SceneObject& object = component.gameObject();
    const bool shouldBeEnabled = component._takesCallbacks && component._enabled && component._awoken &&
                                 !component._destroyed && object._activeInHierarchy && object._scene == this &&
                                 !object._destroying;
    if (shouldBeEnabled && !component._enableCalled) {
        component._enableCalled = true;
        ++_runnableVersion;
        component.OnEnable();
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _pendingStarts.push_back(&component);
        }
    } else if (!shouldBeEnabled && component._enableCalled) {
        component._enableCalled = false;
        component.OnDisable();
    }
}

void Scene::DisableTree(SceneObject& object, bool stopRoutines) {
    TreeWalk walk(*this);
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        UpdateEnabledState(component);
        if (stopRoutines) {
            _routines.StopAllOf(component);
        }
    }
    for (size_t i = 0; i < object._children.size(); ++i) {
        DisableTree(*object._children[i], stopRoutines);
    }
}

void Scene::OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy) {
    if (object._activeInHierarchy == wasActiveInHierarchy) {
        return;
    }
    if (object._activeInHierarchy) {
        AwakenAndEnable(object);
    } else {
        DisableTree(object, true);
    }
}

void Scene::DeferMove(DeferredMove move, const std::string& what) {
    Log::Info(what + " once the scene has finished walking its tree (asked from a lifecycle callback).");
    _deferredMoves.push_back(std::move(move));
}

void Scene::ApplyDeferredMoves() {
    if (_tearingDown) {
        _deferredMoves.clear();
        return;
    }
    // A move may start walks of its own (enabling or disabling what it moves); those defer into the next round.
    while (!_deferredMoves.empty() && _treeWalks == 0) {
        std::vector<DeferredMove> moves;
        moves.swap(_deferredMoves);
        for (const DeferredMove& move : moves) {
            Transform* transform = move.transform.Get();
            if (transform == nullptr) {
                continue;
            }
            if (!move.toParent) {
                transform->SetSiblingIndex(move.siblingIndex);
                continue;
            }
            Transform* newParent = move.newParent.Get();
            if (newParent == nullptr && !move.newParent.IsUnset()) {
                Log::Warning("SetParent: '" + transform->gameObject().name +
                             "' stays where it is: its new parent was destroyed before it could move.");
                continue;
            }
            transform->SetParent(newParent, move.worldPositionStays);
        }
    }
}

void Scene::Reparent(SceneObject& object, SceneObject* newParent) {
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* oldParent = object.parent()) {
        owned = oldParent->DetachChild(&object);
    } else {
        auto found = std::find_if(_roots.begin(), _roots.end(), [&object](const std::unique_ptr<SceneObject>& root) {
            return root.get() == &object;
        });
        if (found == _roots.end()) {
            return;
        }
        owned = std::move(*found);
        _roots.erase(found);
    }
    const bool wasActive = object._activeInHierarchy;
    if (newParent != nullptr) {
        newParent->InsertChild(std::move(owned), newParent->ChildCount());
    } else {
        _roots.push_back(std::move(owned));
    }
    object.RecomputeActiveInHierarchy(newParent ? newParent->_activeInHierarchy : true);
    object.transform().MarkWorldDirty();
    OnActiveChanged(object, wasActive);
}

size_t Scene::RootIndex(const SceneObject& object) const {
    for (size_t i = 0; i < _roots.size(); ++i) {
        if (_roots[i].get() == &object) {
            return i;
        }
    }
    return 0;
}

void Scene::SetRootIndex(SceneObject& object, size_t index) {
    const size_t current = RootIndex(object);
    if (current >= _roots.size() || _roots[current].get() != &object) {
        return;
    }
    std::unique_ptr<SceneObject> owned = std::move(_roots[current]);
    _roots.erase(_roots.begin() + static_cast<std::ptrdiff_t>(current));
    index = std::min(index, _roots.size());
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Scene::Destroy(SceneObject* object) {
    if (object == nullptr || object->_destroyPending) {
        return;
    }
    if (object->scene() != this) {
        rw::Destroy(object);
        return;
    }
    object->_destroyPending = true;
    _pendingObjectDestroys.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || component->_destroyRequested) {
        return;
    }
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("Destroy: a transform cannot be removed from '" + component->gameObject().name +
                   "'; destroy the object instead.");
        return;
    }
    component->_destroyRequested = true;
    _pendingComponentDestroys.emplace_back(component);
}

void Scene::DestroyNonPersistentRoots() {
    for (const auto& root : _roots) {
        if (!root->_persistent) {
            Destroy(root.get());
        }
    }
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : _roots) {
        if (root->name == head) {
            if (SceneObject* found = root->Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

size_t Scene::ComponentCount() const {
    return static_cast<size_t>(std::count_if(_callbackList.begin(), _callbackList.end(),
                                             [](const Component* component) { return component != nullptr; }));
}

void Scene::RunPendingStarts() {
    while (!_pendingStarts.empty()) {
        std::vector<Component*> starting;
        starting.swap(_pendingStarts);
        std::sort(starting.begin(), starting.end(),
                  [](const Component* a, const Component* b) { return a->_creationOrder < b->_creationOrder; });
        for (Component* component : starting) {
            component->_startQueued = false;
            if (component->_enableCalled && !component->_started) {
                component->_started = true;
                ++_runnableVersion;
                component->Start();
            }
        }
        // The room goes back to the queue: a long level queues every one of its components at each restart, and
        // growing the queue anew each time was a good part of placing it.
        if (_pendingStarts.empty()) {
            starting.clear();
            _pendingStarts.swap(starting);
        }
    }
}

template <class Call>
void Scene::RunCallbacks(CallbackRun& run, uint8_t lacks, Call call) {
    const auto takes = [lacks](const Component& component) {
        return component._enableCalled && component._started && (component._lacksCallbacks & lacks) == 0;
    };
    if (!run.built || run.stale || run.version != _callbackListVersion || run.runnable != _runnableVersion) {
        run.components.clear();
        for (Component* component : _callbackList) {
            if (component != nullptr && takes(*component)) {
                run.components.push_back(component);
            }
        }
        run.version = _callbackListVersion;
        run.runnable = _runnableVersion;
        run.built = true;
        run.stale = false;
    }
    const uint64_t runnable = _runnableVersion;
    const size_t listed = _callbackList.size();
    for (size_t i = 0, count = run.components.size(); i < count; ++i) {
        Component& component = *run.components[i];
        if (!takes(component)) {
            continue;
        }
        call(component);
        run.stale = run.stale || (component._lacksCallbacks & lacks) != 0;
        if (_runnableVersion == runnable) {
            continue;
        }
        // A callback enabled a component that had started before: as at the end of the callback list, the ones
        // after this one in creation order, up to the list's length at the start, get their turn this frame.
        run.stale = true;
        for (size_t next = component._callbackIndex + 1; next < listed; ++next) {
            Component* later = _callbackList[next];
            if (later != nullptr && takes(*later)) {
                call(*later);
            }
        }
        return;
    }
}

void Scene::RunFixedStep() {
    Time::inFixedTimeStep = true;
    const float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    RunPendingStarts();
    RunCallbacks(_fixedUpdates, Component::LacksFixedUpdate, [](Component& component) { component.FixedUpdate(); });
    for (size_t i = 0; i < _systems.size(); ++i) {
        _systems[i].second->FixedStep(Time::fixedDeltaTime);
    }
    Time::deltaTime = frameDelta;
    Time::inFixedTimeStep = false;
}

void Scene::Step(float realDeltaSeconds) {
    _stepping = true;
    realDeltaSeconds = std::max(realDeltaSeconds, 0.0f);
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDeltaSeconds;
    Time::unscaledTime += realDeltaSeconds;
    Time::deltaTime = std::min(realDeltaSeconds * std::max(Time::timeScale, 0.0f), Time::maximumDeltaTime);
    Time::time += Time::deltaTime;

    RunPendingStarts();
    _fixedAccumulator += Time::deltaTime;
    while (_fixedAccumulator + FixedStepTolerance >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0.0f) {
        _fixedAccumulator -= Time::fixedDeltaTime;
        RunFixedStep();
    }

    RunPendingStarts();
    RunCallbacks(_updates, Component::LacksUpdate, [](Component& component) { component.Update(); });
    _routines.Run();
    for (size_t i = 0; i < _systems.size(); ++i) {
        _systems[i].second->Animate();
    }
    RunCallbacks(_lateUpdates, Component::LacksLateUpdate, [](Component& component) { component.LateUpdate(); });
    for (size_t i = 0; i < _systems.size(); ++i) {
        _systems[i].second->Render();
    }
    _stepping = false;
    RunPendingDestructions();
}

void Scene::StepFrames(int frames, float realDeltaSeconds) {
    for (int i = 0; i < frames; ++i) {
        Step(realDeltaSeconds);
    }
}

void Scene::FlushDestructions() {
    if (_stepping || _treeWalks > 0) {
        // Removing objects now would shift the lists the running frame or walk is going through.
        Log::Error(
            "FlushDestructions: refused while the scene is stepping or walking its tree; pending "
            "destructions run at the end of the frame.");
        return;
    }
    RunPendingDestructions();
}

void Scene::RunPendingDestructions() {
    TreeWalk walk(*this);
    // A destruction step may ask for more destructions; they run in the same flush.
    while (!_pendingObjectDestroys.empty() || !_pendingComponentDestroys.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_pendingComponentDestroys);
        for (const Ref<Component>& component : components) {
            if (Component* target = component.Get()) {
                DestroyComponentNow(*target);
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_pendingObjectDestroys);
        for (const Ref<SceneObject>& object : objects) {
            if (SceneObject* target = object.Get()) {
                DestroyNow(*target);
            }
        }
    }
    CompactCallbackList();
}

void Scene::DestroyNow(SceneObject& object) {
    // The disabling steps see the object still in place; the marks keep anything from enabling again.
    MarkDestroying(object);
    DisableTree(object, true);
    DestroyTreeCallbacks(object);
    UnregisterTree(object);
    if (SceneObject* parent = object.parent()) {
        parent->DetachChild(&object);  // the returned owner dies here, and with it the tree
        return;
    }
    auto found = std::find_if(_roots.begin(), _roots.end(),
                              [&object](const std::unique_ptr<SceneObject>& root) { return root.get() == &object; });
    if (found != _roots.end()) {
        _roots.erase(found);
    }
}

void Scene::MarkDestroying(SceneObject& object) {
    object._destroyPending = true;
    object._destroying = true;
    for (const auto& child : object._children) {
        MarkDestroying(*child);
    }
}

void Scene::DestroyTreeCallbacks(SceneObject& object) {
    TreeWalk walk(*this);
    for (size_t i = 0; i < object._children.size(); ++i) {
        DestroyTreeCallbacks(*object._children[i]);
    }
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component._awoken && !component._destroyed) {
            component._destroyed = true;
            component.OnDestroy();
        }
        component._destroyed = true;
    }
}

void Scene::DestroyComponentNow(Component& component) {
    component._destroyed = true;
    UpdateEnabledState(component);
    _routines.StopAllOf(component);
    if (component._awoken) {
        component.OnDestroy();
    }
    Unregister(component);
    auto& components = component.gameObject()._components;
    std::erase_if(components,
                  [&component](const std::unique_ptr<Component>& entry) { return entry.get() == &component; });
}

void Scene::Unregister(Component& component) {
    const size_t index = component._callbackIndex;
    if (index < _callbackList.size() && _callbackList[index] == &component) {
        _callbackList[index] = nullptr;
        _callbackListHasGaps = true;
        ++_callbackListVersion;
        _leavers.push_back(&component);
    }
    if (component._startQueued) {
        std::erase(_pendingStarts, &component);
        component._startQueued = false;
    }
}

void Scene::UnregisterTree(SceneObject& object) {
    for (const auto& component : object._components) {
        if (component->_takesCallbacks) {
            Unregister(*component);
        }
    }
    for (const auto& child : object._children) {
        UnregisterTree(*child);
    }
}

void Scene::CompactCallbackList() {
    if (!_callbackListHasGaps) {
        return;
    }
    // Each list's place in the callback list moves down by the gaps before it: lists in the order of their
    // places, met as the walk passes them.
    std::vector<TypeList*> lists;
    for (TypeList& list : _typeLists) {
        if (list.built) {
            lists.push_back(&list);
        }
    }
    std::sort(lists.begin(), lists.end(), [](const TypeList* a, const TypeList* b) { return a->scanned < b->scanned; });
    auto next = lists.begin();
    size_t kept = 0;
    for (size_t i = 0; i < _callbackList.size(); ++i) {
        for (; next != lists.end() && (*next)->scanned == i; ++next) {
            (*next)->scanned = kept;
        }
        if (Component* component = _callbackList[i]) {
            component->_callbackIndex = kept;
            _callbackList[kept++] = component;
        }
    }
    for (; next != lists.end(); ++next) {
        (*next)->scanned = kept;
    }
    _callbackList.resize(kept);
    _callbackListHasGaps = false;
    TrimLeavers();
}

void Scene::TrimLeavers() {
    const bool caughtUp = std::all_of(_typeLists.begin(), _typeLists.end(), [this](const TypeList& list) {
        return !list.built || list.leaversSeen == _leavers.size();
    });
    // A list nobody asks for any more would keep every leaver for ever: past the size of the callback list,
    // working the lists out anew costs no more than catching up.
    if (!caughtUp && _leavers.size() <= std::max<size_t>(_callbackList.size(), MinLeaversKept)) {
        return;
    }
    _leavers.clear();
    for (TypeList& list : _typeLists) {
        list.built = list.built && caughtUp;
        list.leaversSeen = 0;
    }
}

void Destroy(SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    if (Scene* scene = object->scene()) {
        scene->Destroy(object);
        return;
    }
    if (SceneObject* parent = object->parent()) {
        parent->DetachChild(object);
        return;
    }
    Log::Error("Destroy: '" + object->name + "' is a template root; its owner releases it.");
}

void Destroy(Component* component) {
    if (component == nullptr) {
        return;
    }
    if (Scene* scene = component->scene()) {
        scene->Destroy(component);
        return;
    }
    Log::Error("Destroy: components of templates are not removed at run time.");
}

}  // namespace rw

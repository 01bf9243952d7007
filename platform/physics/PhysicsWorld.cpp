#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsText.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/KeyIndex.h"
#include "platform/physics/bullet/PendingShapes.h"
#include "platform/physics/bullet/QueryWorld.h"
#include "platform/physics/bullet/RecordList.h"

namespace rw {

namespace {

constexpr Vector3 DefaultGravity{0.0f, -9.81f, 0.0f};

uint64_t KeyOf(const SceneObject& object) {
    return reinterpret_cast<uintptr_t>(&object);
}

}  // namespace

struct PhysicsWorld::State {
    explicit State(Scene& owner) : scene(owner) {}

    Scene& scene;
    bullet::DynamicsWorld dynamics;
    bullet::QueryWorld query;
    TriggerTracker triggers;
    // Bodies before colliders: colliders leave their bodies when they go, so they must go first.
    bullet::RecordList<bullet::BodyRecord> bodies;
    bullet::RecordList<bullet::ColliderRecord> colliders;
    // Records whose transforms moved since they were last brought up to date.
    bullet::ColliderMoves colliderMoves;
    bullet::BodyRecord::Moves bodyMoves;
    bullet::PendingShapes pendingShapes;
    // Each step's trigger pair changes; kept between steps for their memory.
    std::vector<TriggerTracker::Change> touchingChanges;
    // The objects that hold a body of this world (by address), and how many: the nearest body above a collider is
    // looked for only on them.
    bullet::KeyIndex bodyObjects;
    // Grows whenever a body comes or goes.
    uint64_t bodiesVersion = 1;
    // Some body shows a pose between steps, which the next step takes back.
    bool showing = false;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _state(std::make_unique<State>(scene)) {
    _state->dynamics.SetGravity(DefaultGravity);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene tears its objects down before its systems, so nothing should be left; if something is, it must
    // not reach back into a world that is gone.
    _state->colliders.ForEach([](bullet::ColliderRecord& record) {
        record.collider()._world = nullptr;
        record.collider()._record = nullptr;
    });
    _state->bodies.ForEach([](bullet::BodyRecord& record) {
        record.component()._world = nullptr;
        record.component()._record = nullptr;
    });
    _state->colliders.Clear();
    _state->bodies.Clear();
}

Vector3 PhysicsWorld::gravity() const {
    return _state->dynamics.gravity();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!physics_text::IsFinite(gravity)) {
        Log::Error("Physics.SetGravity: " + physics_text::Vector(gravity) + " is not a finite vector; gravity stays " +
                   physics_text::Vector(_state->dynamics.gravity()) + ".");
        return;
    }
    _state->dynamics.SetGravity(gravity);
}

size_t PhysicsWorld::TouchingPairCount() const {
    return _state->triggers.Count();
}

bullet::BodyRecord* PhysicsWorld::BodyRecordOf(const Collider& collider) const {
    // Asked for every moved collider each step: an object's components are searched only when it holds a body.
    for (const SceneObject* object = &collider.gameObject(); object != nullptr; object = object->parent()) {
        if (!_state->bodyObjects.Contains(KeyOf(*object))) {
            continue;
        }
        for (const auto& component : object->Components()) {
            const auto* body = dynamic_cast<const RigidBody*>(component.get());
            if (body != nullptr && body->_record != nullptr) {
                return body->_record;
            }
        }
    }
    return nullptr;
}

namespace {

// The objects from `object` up are those the lookup walked, and they end where it ended: at the body's object,
// or at the root.
bool SameChain(const SceneObject* object, const bullet::ColliderRecord::BodyLookup& lookup) {
    for (size_t at = 0; at < lookup.depth; ++at, object = object->parent()) {
        if (object != lookup.chain[at]) {
            return false;
        }
    }
    return lookup.body != nullptr || object == nullptr;
}

void Remember(const SceneObject* object, bullet::BodyRecord* body, uint64_t bodiesVersion,
              bullet::ColliderRecord::BodyLookup& lookup) {
    const SceneObject* end = body != nullptr ? &body->component().gameObject() : nullptr;
    lookup.body = body;
    lookup.bodiesVersion = bodiesVersion;
    lookup.depth = 0;
    for (; object != nullptr; object = object->parent()) {
        if (lookup.depth == lookup.chain.size()) {
            lookup.bodiesVersion = 0;  // too deep to keep: looked up afresh each time
            return;
        }
        lookup.chain[lookup.depth++] = object;
        if (object == end) {
            return;
        }
    }
}

}  // namespace

bullet::BodyRecord* PhysicsWorld::NearestBody(bullet::ColliderRecord& record) const {
    const SceneObject* object = &record.collider().gameObject();
    bullet::ColliderRecord::BodyLookup& lookup = record.bodyLookup;
    if (lookup.bodiesVersion == _state->bodiesVersion && SameChain(object, lookup)) {
        return lookup.body;
    }
    bullet::BodyRecord* body = BodyRecordOf(record.collider());
    Remember(object, body, _state->bodiesVersion, lookup);
    return body;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._record != nullptr) {
        return;
    }
    auto record =
        std::make_unique<bullet::ColliderRecord>(collider, _state->query, _state->dynamics, _state->colliderMoves);
    const Vector3 scale = collider.transform().lossyScale();
    record->SetShapeFields(collider.ShapeFields());
    record->Rebuild(collider.ShapeAtScale(scale), collider.isTrigger(), scale, BodyRecordOf(collider));
    collider._record = record.get();
    collider._world = this;
    _state->colliders.Insert(std::move(record), collider.creationOrder());
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool reportExits) {
    bullet::ColliderRecord* record = collider._record;
    collider._record = nullptr;
    collider._world = nullptr;
    _state->colliders.Erase(record, collider.creationOrder());
    // The exits go out last: a callback may enable the collider again, and it then comes back clean.
    _state->triggers.Remove(collider, reportExits);
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body._record != nullptr) {
        return;
    }
    auto record = std::make_unique<bullet::BodyRecord>(body, _state->dynamics, _state->bodyMoves);
    body._record = record.get();
    body._world = this;
    if (uint32_t* held = _state->bodyObjects.Find(KeyOf(body.gameObject())); held != nullptr) {
        ++*held;
    } else {
        _state->bodyObjects.Insert(KeyOf(body.gameObject()), 1);
    }
    ++_state->bodiesVersion;
    _state->bodies.Insert(std::move(record), body.creationOrder());
    ReattachColliders(body);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    bullet::BodyRecord* record = body._record;
    if (record == nullptr) {
        return;
    }
    if (!body._kinematic) {
        body._velocity = record->linearVelocity();
        body._angularVelocity = record->angularVelocity();
    }
    body._record = nullptr;
    body._world = nullptr;
    ++_state->bodiesVersion;
    if (uint32_t* held = _state->bodyObjects.Find(KeyOf(body.gameObject())); held != nullptr && --*held == 0) {
        _state->bodyObjects.Erase(KeyOf(body.gameObject()));
    }
    _state->pendingShapes.Forget(*record);
    // Its colliders now belong to the next body up, or become static.
    const std::vector<bullet::ColliderRecord*> colliders = record->colliders();
    for (bullet::ColliderRecord* collider : colliders) {
        collider->Rebuild(collider->shape(), collider->isTrigger(), collider->worldScale(),
                          BodyRecordOf(collider->collider()));
    }
    _state->bodies.Erase(record, body.creationOrder());
}

void PhysicsWorld::ReattachColliders(const RigidBody& under) {
    // Only the colliders below the body can change hands, taken in creation order as the world lists them: asking
    // every collider of the world made placing a level grow with the square of its pieces.
    std::vector<bullet::ColliderRecord*> below;
    CollectRecordsBelow(under.gameObject(), below);
    std::sort(below.begin(), below.end(), [](const bullet::ColliderRecord* a, const bullet::ColliderRecord* b) {
        return a->collider().creationOrder() < b->collider().creationOrder();
    });
    for (bullet::ColliderRecord* record : below) {
        bullet::BodyRecord* body = BodyRecordOf(record->collider());
        if (body != record->body()) {
            record->Rebuild(record->shape(), record->isTrigger(), record->worldScale(), body);
        }
    }
}

void PhysicsWorld::CollectRecordsBelow(const SceneObject& object, std::vector<bullet::ColliderRecord*>& found) const {
    // Only enabled components of active objects can be in physics. A body placed with its template is enabled
    // before anything below it, so this walk looks at no component at all then.
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* collider = dynamic_cast<const Collider*>(component.get());
            collider && collider->_record && collider->_world == this) {
            found.push_back(collider->_record);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        CollectRecordsBelow(*object.Child(i), found);
    }
}

void PhysicsWorld::SyncColliders() {
    _state->colliders.Sweep();
    _state->bodies.Sweep();
    for (bullet::ColliderRecord* record : _state->colliderMoves.dynamics.Take()) {
        SyncCollider(*record, record->transform().version() != record->dynamicsVersion());
    }
    _state->pendingShapes.Flush();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider._record != nullptr) {
        _state->colliderMoves.dynamics.Push(*collider._record);
    }
}

void PhysicsWorld::SyncCollider(bullet::ColliderRecord& record, bool moved) {
    Collider& collider = record.collider();
    const Transform& transform = record.transform();
    // Scale and parents can only change with the transform's version; the settings can change any time.
    const Vector3 fields = collider.ShapeFields();
    if (!moved && fields == record.shapeFields() && collider.isTrigger() == record.isTrigger() &&
        collider.center() == record.center()) {
        return;
    }
    record.SetShapeFields(fields);
    const Vector3 scale = moved ? transform.lossyScale() : record.worldScale();
    const Collider::Shape shape = collider.ShapeAtScale(scale);
    bullet::BodyRecord* body = moved ? NearestBody(record) : record.body();
    if (shape != record.shape() || collider.isTrigger() != record.isTrigger() || body != record.body() ||
        collider.center() != record.center()) {
        _state->pendingShapes.Flush();
        record.Rebuild(shape, collider.isTrigger(), scale, body);
    } else if (moved && record.SyncDynamics()) {
        _state->pendingShapes.Push(*record.body());
    }
}

void PhysicsWorld::SyncProxies() {
    // Triggers hear of pairs in an order of their own, so proxies may follow their moves in any order.
    for (bullet::ColliderRecord* record : _state->colliderMoves.proxies.TakeUnordered()) {
        if (record->transform().version() != record->proxyVersion()) {
            record->SyncProxy();
        }
    }
}

void PhysicsWorld::FixedStep(float deltaSeconds) {
    if (_state->showing) {
        _state->bodies.ForEach([](bullet::BodyRecord& body) { body.RestoreTruePose(); });
        _state->showing = false;
    }
    SyncColliders();
    for (bullet::BodyRecord* body : _state->bodyMoves.Take()) {
        body->SyncFromTransform();
    }
    // Only dynamic bodies take forces and have poses of their own to write back.
    const bool dynamic = _state->dynamics.HasDynamicBodies();
    if (dynamic) {
        _state->bodies.ForEach([](bullet::BodyRecord& body) { body.ApplyPendingForce(); });
    }
    _state->dynamics.Step(deltaSeconds);
    if (dynamic) {
        _state->bodies.ForEach([](bullet::BodyRecord& body) { body.WriteBack(); });
    }
    SyncProxies();
    ReportTouchingPairs();
}

void PhysicsWorld::ReportTouchingPairs() {
    _state->query.TouchingChanges(_state->touchingChanges);
    _state->triggers.Update(_state->touchingChanges);
}

void PhysicsWorld::Animate() {
    if (!_state->dynamics.HasDynamicBodies() || Time::fixedDeltaTime <= 0.0f) {
        return;
    }
    _state->showing = true;
    const double behind = (Time::time - Time::fixedTime) / static_cast<double>(Time::fixedDeltaTime);
    const float alpha = static_cast<float>(std::clamp(behind, 0.0, 1.0));
    _state->bodies.ForEach([alpha](bullet::BodyRecord& body) { body.ShowBetweenSteps(alpha, Time::fixedDeltaTime); });
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           Physics::QueryTriggerInteraction triggers) {
    if (ray.direction == Vector3::Zero() || !(maxDistance > 0.0f) || !physics_text::IsFinite(ray.origin) ||
        !physics_text::IsFinite(ray.direction)) {
        return false;
    }
    const float length = std::min(maxDistance, MaxRayLength);
    SyncColliders();
    SyncProxies();
    bullet::QueryWorld::RayHit found;
    const bool includeTriggers = triggers == Physics::QueryTriggerInteraction::Collide;
    if (!_state->query.Raycast(ray.origin, ray.GetPoint(length), includeTriggers, found)) {
        return false;
    }
    Collider& collider = found.record->collider();
    hit.collider = &collider;
    hit.gameObject = &collider.gameObject();
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.fraction * length;
    return true;
}

}  // namespace rw

#pragma once

#include <memory>
#include <unordered_set>

#include "platform/math/Vector3.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace rw::bullet {

class ProxyBatch;

// Bullet's dynamics world: rigid bodies and the solid static colliders they land on. Triggers never enter it
// (QueryWorld handles them). Groups and masks are set explicitly: dynamic bodies meet everything, kinematic
// bodies and static colliders meet only dynamic bodies, so nothing is solved that cannot move.
class DynamicsWorld {
public:
    enum class BodyKind : int { Dynamic = 0, Kinematic = 1 };

    DynamicsWorld();
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    // Joins as a static object does (see AddStatic).
    void AddBody(btRigidBody& body, BodyKind kind);
    void RemoveBody(btRigidBody& body);
    // Joins the world at once when a dynamic body is in it, otherwise at the first step that has one (at the pose
    // it has then).
    void AddStatic(btCollisionObject& object);
    void RemoveStatic(btCollisionObject& object);
    // The body waits outside Bullet's world (see AddStatic).
    bool Waiting(const btCollisionObject& object) const;
    // A kinematic body waiting outside Bullet's world leaves and joins again, as RemoveBody and then AddBody would
    // have it, without their bookkeeping.
    void RejoinKinematic(btRigidBody& body);
    // A static object's pose changed: its bounds follow (static bounds are not refreshed every step).
    void StaticMoved(btCollisionObject& object);

    // A kinematic body was put at a new pose: its velocity follows from the move at the next step.
    void KinematicMoved(btRigidBody& body);
    bool HasDynamicBodies() const { return !_dynamicBodies.empty(); }

    // One step of exactly `seconds`, no substeps. Without a dynamic body nothing can be pushed or solved, so
    // Bullet is not stepped at all (a step of it visits every object the level holds): the kinematic bodies that
    // moved take their velocities from their moves, as Bullet's step would have given them.
    void Step(float seconds);

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    // Joins the world now when a dynamic body is in it, else with the next batch.
    void Add(btCollisionObject& object, int group, int mask);

    // Until a dynamic body is in the world, objects wait: they go in at the first step that has one, those that
    // came before it shuffled, those after it in the order they came.
    std::unique_ptr<ProxyBatch> _waiting;
    // Dynamic bodies, waiting or in the world.
    std::unordered_set<const btRigidBody*> _dynamicBodies;
    // Kinematic bodies whose velocities are not at rest yet: moved since their last step, or moving in it.
    std::unordered_set<btRigidBody*> _kinematicInMotion;
    void SaveKinematicStates(float seconds);
    // A dynamic body is in the world: objects join at once, as they always did.
    bool _solving = false;
};

}  // namespace rw::bullet

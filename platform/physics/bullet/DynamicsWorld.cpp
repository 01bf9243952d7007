#include "platform/physics/bullet/DynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/CollisionPools.h"
#include "platform/physics/bullet/ProxyBatch.h"

namespace rw::bullet {

namespace {
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
}  // namespace

DynamicsWorld::DynamicsWorld()
    : _configuration(MakeCollisionConfiguration()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _statics(std::make_unique<ProxyBatch>(*_world)) {
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bodies never sleep and so refresh their bounds every step; static ones are refreshed when they move.
    _world->setForceUpdateAllAabbs(false);
}

DynamicsWorld::~DynamicsWorld() = default;

void DynamicsWorld::AddBody(btRigidBody& body, BodyKind kind) {
    if (kind == BodyKind::Kinematic) {
        _world->addRigidBody(&body, KinematicGroup, DynamicGroup);
        return;
    }
    // Bullet solves a body's contacts in the order its broadphase finds them, which follows the shape of the tree:
    // with something to solve, statics go in exactly as they came, so a body moves just as it always has.
    _statics->Flush(ProxyBatch::Order::AsAdded);
    _dynamicBodies.insert(&body);
    _world->addRigidBody(&body, DynamicGroup, DynamicGroup | KinematicGroup | StaticGroup);
}

void DynamicsWorld::RemoveBody(btRigidBody& body) {
    _dynamicBodies.erase(&body);
    _world->removeRigidBody(&body);
}

void DynamicsWorld::AddStatic(btCollisionObject& object) {
    object.setActivationState(ISLAND_SLEEPING);
    if (!_dynamicBodies.empty()) {
        _world->addCollisionObject(&object, StaticGroup, DynamicGroup);
        return;
    }
    _statics->Add(object, StaticGroup, DynamicGroup);
}

void DynamicsWorld::RemoveStatic(btCollisionObject& object) {
    if (!_statics->Forget(object)) {
        _world->removeCollisionObject(&object);
    }
}

void DynamicsWorld::StaticMoved(btCollisionObject& object) {
    if (!_statics->Waiting(object)) {
        _world->updateSingleAabb(&object);
    }
}

void DynamicsWorld::Step(float seconds) {
    _statics->Flush(ProxyBatch::Order::Shuffled);
    if (seconds <= 0.0f) {
        return;
    }
    _world->stepSimulation(seconds, 0);
}

Vector3 DynamicsWorld::gravity() const {
    return FromBullet(_world->getGravity());
}

void DynamicsWorld::SetGravity(const Vector3& gravity) {
    _world->setGravity(ToBullet(gravity));
}

}  // namespace rw::bullet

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
      _waiting(std::make_unique<ProxyBatch>([world = _world.get()](btCollisionObject& object, int group, int mask) {
          if (btRigidBody* body = btRigidBody::upcast(&object)) {
              world->addRigidBody(body, group, mask);
          } else {
              world->addCollisionObject(&object, group, mask);
          }
      })) {
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bodies never sleep and so refresh their bounds every step; static ones are refreshed when they move.
    _world->setForceUpdateAllAabbs(false);
}

DynamicsWorld::~DynamicsWorld() = default;

void DynamicsWorld::AddBody(btRigidBody& body, BodyKind kind) {
    if (kind == BodyKind::Kinematic) {
        // It may come with the velocity it had as a dynamic body, which its next step takes back.
        _kinematicInMotion.insert(&body);
        Add(body, KinematicGroup, DynamicGroup);
        return;
    }
    if (_dynamicBodies.empty()) {
        // What waited while nothing could be pushed would have gone in shuffled, at a step of its own.
        _waiting->Mark();
    }
    _dynamicBodies.insert(&body);
    Add(body, DynamicGroup, DynamicGroup | KinematicGroup | StaticGroup);
}

void DynamicsWorld::RemoveBody(btRigidBody& body) {
    _dynamicBodies.erase(&body);
    _kinematicInMotion.erase(&body);
    _solving = _solving && !_dynamicBodies.empty();
    if (!_waiting->Forget(body)) {
        _world->removeRigidBody(&body);
    }
}

bool DynamicsWorld::Waiting(const btCollisionObject& object) const {
    return _waiting->Waiting(object);
}

void DynamicsWorld::RejoinKinematic(btRigidBody& body) {
    // Leaving would take it out of the bodies in motion and joining would put it back.
    _kinematicInMotion.insert(&body);
    _waiting->Forget(body);
    _waiting->Add(body, KinematicGroup, DynamicGroup);
}

void DynamicsWorld::AddStatic(btCollisionObject& object) {
    object.setActivationState(ISLAND_SLEEPING);
    Add(object, StaticGroup, DynamicGroup);
}

void DynamicsWorld::Add(btCollisionObject& object, int group, int mask) {
    if (!_solving) {
        _waiting->Add(object, group, mask);
        return;
    }
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        _world->addRigidBody(body, group, mask);
    } else {
        _world->addCollisionObject(&object, group, mask);
    }
}

void DynamicsWorld::RemoveStatic(btCollisionObject& object) {
    if (!_waiting->Forget(object)) {
        _world->removeCollisionObject(&object);
    }
}

void DynamicsWorld::StaticMoved(btCollisionObject& object) {
    if (!_waiting->Waiting(object)) {
        _world->updateSingleAabb(&object);
    }
}

void DynamicsWorld::Step(float seconds) {
    _solving = !_dynamicBodies.empty();
    if (!_solving) {
        // Nothing waiting can meet anything before a dynamic body comes: it waits on, so a kinematic body that
        // changes its shape each step (a bridge's moving deck) never goes in and out of Bullet's world.
        if (seconds > 0.0f) {
            SaveKinematicStates(seconds);
        }
        return;
    }
    // Bullet solves a body's contacts in the order its broadphase finds them, which follows the shape of the tree:
    // with a dynamic body among them, objects go in exactly as they came, so it moves just as it always has.
    _waiting->Flush(ProxyBatch::Order::AsAdded);
    if (seconds <= 0.0f) {
        return;
    }
    _world->stepSimulation(seconds, 0);
    // Bullet's step gave every kinematic body its velocity; only those that moved can still be moving.
    std::erase_if(_kinematicInMotion, [](const btRigidBody* body) {
        return body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero();
    });
}

void DynamicsWorld::KinematicMoved(btRigidBody& body) {
    _kinematicInMotion.insert(&body);
}

void DynamicsWorld::SaveKinematicStates(float seconds) {
    std::erase_if(_kinematicInMotion, [seconds](btRigidBody* body) {
        body->saveKinematicState(seconds);
        return body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero();
    });
}

Vector3 DynamicsWorld::gravity() const {
    return FromBullet(_world->getGravity());
}

void DynamicsWorld::SetGravity(const Vector3& gravity) {
    _world->setGravity(ToBullet(gravity));
}

}  // namespace rw::bullet

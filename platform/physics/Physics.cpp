/*
 * Forwards each call to the PhysicsWorld of whichever scene is active at that moment, keeping
 * nothing between calls. Raycast accepts a scene that has no physics world, while the gravity
 * calls use the one System returns.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace rw {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) {
    Scene* scene = Scene::Active();
    PhysicsWorld* world = scene != nullptr ? scene->FindSystem<PhysicsWorld>() : nullptr;
    // No world yet means no collider was ever enabled: nothing to hit.
    return world != nullptr && world->Raycast(ray, hit, maxDistance, triggers);
}

Vector3 Physics::gravity() {
    Scene* scene = Scene::Active();
    // The fallback must match DefaultGravity in PhysicsWorld.cpp, which a new world starts with.
    return scene != nullptr ? scene->System<PhysicsWorld>().gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        Log::Error("Physics.SetGravity: there is no active scene to set it in; ignored.");
        return;
    }
    scene->System<PhysicsWorld>().SetGravity(gravity);
}

}  // namespace rw

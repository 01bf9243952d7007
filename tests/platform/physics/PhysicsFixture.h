#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineGlobals.h"

namespace rw::test {

using Lines = std::vector<std::string>;

// Writes "<its object> enter <other collider's object>" (or exit) for every trigger callback it gets.
class TriggerRecorder : public Component {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, const Collider& other) {
        if (log != nullptr) {
            log->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
        }
    }
};

// A scene, a trigger log and builders for the small levels the physics tests need.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }

    // Frames of exactly one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(Time::fixedDeltaTime);
        }
    }

    SceneObject* Object(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
        SceneObject* object = scene.CreateObject(name, parent);
        object->transform().SetPosition(position);
        return object;
    }

    BoxCollider* Box(SceneObject* object, const Vector3& size, bool trigger) {
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }

    SceneObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger,
                           SceneObject* parent = nullptr) {
        SceneObject* object = Object(name, position, parent);
        Box(object, size, trigger);
        return object;
    }

    RigidBody* Body(SceneObject* object, bool kinematic, bool gravity = true) {
        auto* body = object->AddComponent<RigidBody>();
        body->SetKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }

    // The game's car: a kinematic body on "Car" and its box collider on the child "Body", tagged "Vehicle".
    SceneObject* Car(const Vector3& position, const Vector3& size = Vector3(1.0f, 1.0f, 2.0f)) {
        SceneObject* car = Object("Car", position);
        Body(car, true);
        SceneObject* body = Object("Body", position, car);
        body->tag = "Vehicle";
        Box(body, size, false);
        return car;
    }

    TriggerRecorder* Record(SceneObject* object) {
        auto* recorder = object->AddComponent<TriggerRecorder>();
        recorder->log = &log;
        return recorder;
    }

    PhysicsWorld& physics() { return scene.System<PhysicsWorld>(); }

    Scene scene;
    Lines log;
};

}  // namespace rw::test

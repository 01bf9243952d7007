#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/Spline.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw::test {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A scene for the design aids, stepped one physics step per frame, with builders for the few objects they need.
class AidsFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }
    // Time scales and screen sizes that tests change go back for the next one.
    void TearDown() override { ResetEngineGlobals(); }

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

    // A spline through the points, in world space, on an object of its own.
    Spline* MakeSpline(std::initializer_list<Vector3> points, SceneObject* parent = nullptr) {
        SceneObject* object = Object("Spline", Vector3::Zero(), parent);
        int index = 0;
        for (const Vector3& point : points) {
            Object("P" + std::to_string(index++), point, object)->AddComponent<ControlPoint>();
        }
        return object->AddComponent<Spline>();
    }

    // A dynamic body that floats (no gravity) at `position`.
    RigidBody* FloatingBody(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
        auto* body = Object(name, position, parent)->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        return body;
    }

    LogCapture log;
    Scene scene;
};

}  // namespace rw::test

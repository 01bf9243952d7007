/*
 * Gives the tween tests a scene, a float component to animate and helpers that turn seconds into
 * whole frames. Derived fixtures can create objects in their member initialisers because the
 * scene, a base member, is built before them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineGlobals.h"

namespace rw::test {

// A float that tweens write, standing in for a follower's speed or a canvas group's alpha.
struct Dial : Component {
    float value = 0.0f;
    // Counts calls of SetValue only; a tween bound to &Dial::value changes the value without
    // counting.
    int writes = 0;

    float Value() const { return value; }
    void SetValue(float newValue) {
        value = newValue;
        ++writes;
    }
};

// One scene, stepped at 1/60 s a frame like every headless run.
class TweenFixture : public ::testing::Test {
protected:
    // Tests leave Time::timeScale at 0 and compare absolute frame counts, so they depend on this
    // reset around each test.
    void SetUp() override { ResetEngineGlobals(); }
    void TearDown() override { ResetEngineGlobals(); }

    // Rounds to the nearest frame: 0.75 s gives 45, while 0.008 s gives 0.48 and so no frame.
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
    void Run(float seconds) { scene.StepFrames(Frames(seconds)); }

    Dial& MakeDial(const char* name = "Dial") { return *scene.CreateObject(name)->AddComponent<Dial>(); }
    Transform& MakeObject(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent ? &parent->gameObject() : nullptr)->transform();
    }

    Scene scene;
};

inline void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f,
                             const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x " << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y " << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z " << what;
}

}  // namespace rw::test

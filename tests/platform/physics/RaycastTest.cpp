/*
 * Casts rays into small scenes and checks which collider is hit, where, and at what distance. Some
 * rays come from a camera's pixel, so those tests cover the whole way from a tap to an object; the
 * others start at hand-picked points, so that distances follow from positions and sizes. Further
 * tests cover trigger filtering, the distance limit, transforms moved since the last step,
 * disabled colliders and the choice of scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/physics/Physics.h"
#include "tests/platform/math/MathPrinters.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace rw::test {
namespace {

const Vector2 Screen(1080.0f, 1920.0f);

class RaycastTest : public PhysicsFixture {
protected:
    // A camera 10 units before the origin, looking along +Z.
    Camera& MakeCamera() {
        SceneObject* eye = Object("Eye", Vector3(0, 1, -10));
        // The tag makes this the camera that Camera::main() prefers, which the first test relies
        // on.
        eye->tag = "MainCamera";
        return *eye->AddComponent<Camera>();
    }

    SceneObject* Ball(const std::string& name, const Vector3& position, float radius, bool trigger = false) {
        SceneObject* object = Object(name, position);
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(trigger);
        return object;
    }
};

TEST_F(RaycastTest, TapInTheMiddleOfTheScreenHitsTheBallInFrontOfTheCamera) {
    Camera& camera = MakeCamera();
    // The ball's near side is at z = -1, 9 units from the eye at z = -10. The ray begins on the
    // near plane, so the hit distance is shorter by nearClipPlane.
    SceneObject* item = Ball("Item", Vector3(0, 1, 0), 1.0f);
    ASSERT_EQ(Camera::main(), &camera);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(Screen * 0.5f, Screen), hit));
    EXPECT_EQ(hit.gameObject.Get(), item);
    EXPECT_EQ(hit.collider.Get(), item->GetComponent<SphereCollider>());
    EXPECT_TRUE(Vector3::Approximately(hit.point, Vector3(0, 1, -1), 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(hit.normal, Vector3(0, 0, -1), 1e-3f));
    EXPECT_NEAR(hit.distance, 9.0f - camera.nearClipPlane, 1e-3f) << "measured from the ray's origin on the near plane";
}

TEST_F(RaycastTest, TapOnAnItemAwayFromTheMiddleHitsIt) {
    Camera& camera = MakeCamera();
    camera.transform().SetEulerAngles(Vector3(10, -20, 0));
    SceneObject* item = Ball("Item", Vector3(-3, -1, 4), 0.3f);
    Ball("Decoy", Vector3(0, 1, 0), 0.5f);

    // Projecting the ball's centre gives the pixel to tap, so the ray aims at the centre and must
    // enter the surface exactly one radius, 0.3, away from it.
    const Vector3 onScreen = camera.WorldToScreenPoint(item->transform().position(), Screen);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(Vector2(onScreen), Screen), hit));
    EXPECT_EQ(hit.gameObject.Get(), item);
    EXPECT_NEAR(Vector3::Distance(hit.point, item->transform().position()), 0.3f, 1e-3f) << "on its surface";
}

struct TriggerQueryCase {
    const char* name;
    Physics::QueryTriggerInteraction triggers;
    const char* expected;
};

void PrintTo(const TriggerQueryCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastTriggerTest : public RaycastTest, public ::testing::WithParamInterface<TriggerQueryCase> {};

TEST_P(RaycastTriggerTest, SeesTriggersOnlyWhenAsked) {
    // The volume begins at z = 1 and the wall at 5.5, so the volume is the nearest hit when
    // triggers count, and the ray must pass through it to the wall when they don't.
    Ball("Volume", Vector3(0, 0, 2), 1.0f, true);
    StaticBox("Wall", Vector3(0, 0, 6), Vector3(4, 4, 1), false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit, Mathf::Infinity, GetParam().triggers));
    EXPECT_EQ(hit.gameObject->name, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaycastTriggerTest,
    ::testing::Values(TriggerQueryCase{"collide", Physics::QueryTriggerInteraction::Collide, "Volume"},
                      TriggerQueryCase{"ignore", Physics::QueryTriggerInteraction::Ignore, "Wall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, StopsAtItsMaximumDistanceAndLeavesTheHitAlone) {
    // The wall is 1 thick around z = 6, so its face is at 5.5: a limit of 5.4 stops just short and
    // 5.6 just reaches it.
    StaticBox("Wall", Vector3(0, 0, 6), Vector3(4, 4, 1), false);
    RaycastHit hit;
    // A value no real hit can have, so that a write by the failed cast would be noticed.
    hit.distance = -1.0f;
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit, 5.4f));
    EXPECT_EQ(hit.distance, -1.0f);
    EXPECT_FALSE(hit.collider);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit, 5.6f));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Back()), hit)) << "nothing behind";
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Zero()), hit)) << "a ray with no direction";
}

TEST_F(RaycastTest, SeesCollidersWhereTheirTransformsAreNowNotWhereTheLastStepLeftThem) {
    SceneObject* item = Ball("Item", Vector3(0, 0, 5), 0.5f);
    Steps(1);
    // No step follows the move, so the casts themselves must pick up the new position: the old
    // place is empty and the new one is hit.
    item->transform().SetPosition(Vector3(3, 0, 5));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit));
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(3, 0, 0), Vector3::Forward()), hit));
    EXPECT_EQ(hit.gameObject.Get(), item);
}

TEST_F(RaycastTest, HitsTheColliderOfABodyAsTheColliderAndSkipsDisabledOnes) {
    SceneObject* car = Car(Vector3(0, 0, 5));
    // Its near side at z = 1.5 would win over the car's at 5 - 1 = 4 if the disabled collider
    // still counted.
    SceneObject* hidden = Ball("Hidden", Vector3(0, 0, 2), 0.5f);
    hidden->GetComponent<SphereCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit));
    EXPECT_EQ(hit.gameObject.Get(), car->Child(0)) << "the collider's own object, not the body's";
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(RaycastTest, CastsIntoTheActiveSceneOnly) {
    Ball("Item", Vector3(0, 0, 5), 0.5f);
    RaycastHit hit;
    {
        // This scene has no colliders, so a hit could only come from the fixture's scene. The
        // inner block ends its life before the last cast.
        Scene other;  // the latest scene is the active one
        EXPECT_FALSE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit));
    }
    EXPECT_TRUE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit))
        << "once the newer scene is gone, the older one is active again";
}

}  // namespace
}  // namespace rw::test

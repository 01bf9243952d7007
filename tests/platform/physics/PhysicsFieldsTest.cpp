/*
 * Fills a detached car's components from JSON through reflection, adopts the tree into a scene and
 * then checks, mostly by behaviour, that the settings reached physics: a trigger contact, a push
 * and the absence of gravity.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/json/Json.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

class PhysicsFieldsTest : public PhysicsFixture {
protected:
    template <class T>
    void Read(T& component, const char* json) {
        ReadContext context("vehicles/Test.json");
        Reflection::ReadFields(*TypeRegistry::Get<T>(), &component, Json::parse(json), context);
        ASSERT_EQ(context.errorCount(), 0u);
    }
};

TEST_F(PhysicsFieldsTest, CarReadIntoATemplateBehavesInTheSceneAsItsFileSays) {
    // The vehicle's template is filled from its file outside the scene, so every setting must survive until the
    // body and its collider enter physics.
    std::unique_ptr<SceneObject> tree = SceneObject::CreateDetached("Car");
    auto* body = tree->AddComponent<RigidBody>();
    Read(*body, R"({"mass": 1200, "useGravity": false, "isKinematic": true, "interpolation": "Interpolate",
                    "collisionDetection": "ContinuousDynamic"})");
    SceneObject* shell = tree->CreateChild("Body");
    // Centre 1.5 and size 2 span z 0.5 to 2.5, which just meets the volume's near face at 3 - 0.5
    // = 2.5. With its centre at 0 the box would end at 1 and no enter would be logged.
    Read(*shell->AddComponent<BoxCollider>(), R"({"isTrigger": false, "center": [0, 0, 1.5], "size": [1, 1, 2]})");
    Record(StaticBox("Volume", Vector3(0, 0, 3), Vector3::One(), true));

    // Only ownership of the tree passes to the scene; body keeps pointing at the same component
    // and is used again below.
    SceneObject* car = scene.Adopt(std::move(tree));
    Steps(10);
    EXPECT_EQ(car->transform().position(), Vector3::Zero()) << "kinematic: nothing moves it";
    EXPECT_EQ(log, Lines{"Volume enter Body"}) << "the box reaches 2.5 with its centre and size from the file";

    // A kinematic body does not respond to forces or gravity, so the mass and gravity settings can
    // only show once it is dynamic.
    body->SetKinematic(false);
    body->AddForce(Vector3(0, 0, 1200));
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 1200.0f / 1200.0f * Time::fixedDeltaTime, 1e-6f) << "the file's mass";
    EXPECT_EQ(body->velocity().y, 0.0f) << "the file's gravity setting";
    EXPECT_EQ(body->interpolation(), RigidBody::Interpolation::Interpolate);
    EXPECT_EQ(body->collisionDetection(), RigidBody::CollisionDetection::ContinuousDynamic);
}

}  // namespace
}  // namespace rw::test

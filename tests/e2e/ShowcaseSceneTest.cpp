#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "aids/AddForce.h"
#include "aids/ClickItem.h"
#include "aids/DisplayVertex.h"
#include "aids/PointToPointMove.h"
#include "aids/RbSplineController.h"
#include "app/GameWorld.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgramRun.h"

namespace rw::test {
namespace {

// The showcase of the design aids, loaded headless as `roadwright --scene Showcase` loads it and played frame by
// frame: each aid does in it what a designer opens it to see.
class ShowcaseSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        world = std::make_unique<GameWorld>(GameWorld::FindAssetsFolder());
        std::string error;
        ASSERT_TRUE(world->LoadScene(GameWorld::ScenePath("Showcase"), error)) << error;
        world->scene().Step(1.0f / 60.0f);
    }
    void TearDown() override {
        world.reset();
        ResetEngineGlobals();
    }

    Scene& scene() { return world->scene(); }
    SceneObject& Named(const std::string& path) {
        SceneObject* object = scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? *object : *scene().CreateObject("Missing " + path);
    }
    Vector2 OnScreen(const Vector3& world) const {
        const Vector3 point = Camera::main()->WorldToScreenPoint(world, Screen::Size());
        return Vector2(point.x, point.y);
    }

    LogCapture log;
    std::unique_ptr<GameWorld> world;
};

TEST_F(ShowcaseSceneTest, LoadsEveryAidWithoutAnError) {
    EXPECT_NE(scene().FindObjectOfType<RbSplineController>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<AddForce>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<DisplayVertex>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<PointToPointMove>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<ClickItem>(), nullptr);
    for (int star = 0; star < 4; ++star) {
        EXPECT_TRUE(Named("Star" + std::to_string(star)).activeSelf()) << "lit as the scene starts";
    }
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// The ball rolls down its road, is kicked sideways as it crosses the kick zone and sways back about its rail, never
// leaving the road.
TEST_F(ShowcaseSceneTest, TheBallIsKickedOffItsRailAndKeptNearIt) {
    const Spline& rail = *Named("Rail").GetComponent<Spline>();
    const RigidBody& ball = *Named("Ball").GetComponent<RigidBody>();
    // The ball meets the kick zone's volume a little before the zone's middle.
    const float kickZ = Named("KickZone").transform().position().z + 1.5f;
    float swayBefore = 0.0f;
    float swayAfter = 0.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        scene().Step(1.0f / 60.0f);
        float relative = 0.0f;
        const Vector3 nearest = rail.GetNearestPoint(ball.position(), relative);
        const float sway = std::fabs(ball.position().x - nearest.x);
        (ball.position().z > kickZ ? swayBefore : swayAfter) =
            std::max(ball.position().z > kickZ ? swayBefore : swayAfter, sway);
        ASSERT_LT(Vector3::Distance(ball.position(), nearest), 1.5f) << "frame " << frame;
    }
    EXPECT_LT(swayBefore, 0.1f);
    EXPECT_GT(swayAfter, 0.5f) << "the kick shows";
    EXPECT_LT(ball.position().z, kickZ - 6.0f) << "the ball went on down the road";
}

TEST_F(ShowcaseSceneTest, EveryVertexOfThePickedPieceCanBePointedAt) {
    SceneObject& spheres = Named("VertexSpheres");
    ASSERT_EQ(spheres.ChildCount(), Named("Model/PickedPiece").GetComponent<MeshRenderer>()->mesh->vertices.size());
    // The entry joint of the piece, seen from the camera: its sphere is the one the ray meets first.
    const Vector3 entry = Named("Roads/PickedPieceJoints/In").transform().position();
    scene().System<Input>().PointerMove(OnScreen(entry));
    scene().Step(1.0f / 60.0f);
    const DisplayVertex& picker = *Named("VertexPicker").GetComponent<DisplayVertex>();
    EXPECT_LT(Vector3::Distance(picker.pos, entry), 0.5f);
    SceneObject& cross = Named("Canvas/Cross");
    EXPECT_TRUE(cross.activeSelf());
    EXPECT_LT(Vector2::Distance(cross.GetComponent<RectTransform>()->ScreenRect().Center(), OnScreen(picker.pos)),
              1.0f);
}

TEST_F(ShowcaseSceneTest, TheCarStandsFiveFromTheFirstMarker) {
    scene().Step(1.0f / 60.0f);
    const Vector3 first = Named("MarkerFirst").transform().position();
    const Vector3 car = Named("Aligned").transform().position();
    EXPECT_NEAR(Vector3::Distance(Vector3(first.x, 0.0f, first.z), Vector3(car.x, 0.0f, car.z)), 5.0f, 1e-3f);
}

TEST_F(ShowcaseSceneTest, ATappedGemBurstsAndComesBack) {
    SceneObject& gem = Named("Gem_Blue");
    scene().System<Input>().TapAt(OnScreen(gem.transform().position() + Vector3(0.0f, 1.2f, 0.0f)));
    scene().Step(1.0f / 60.0f);
    EXPECT_FALSE(gem.activeSelf());
    EXPECT_NE(scene().Find("Burst_Gold"), nullptr) << "the first burst of the list";
    scene().StepFrames(60);
    EXPECT_TRUE(gem.activeSelf());
}

// The command line opens the scene by name, headless as in the window; a scene that is not there is named.
TEST(ShowcaseProgramTest, OpensByNameHeadless) {
    const std::string data = ::testing::TempDir() + "roadwright-showcase";
    const ProgramRun shown = RunGame("--headless --scene Showcase --frames 120 --data-dir " + data);
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_EQ(shown.output.find("[error]"), std::string::npos) << shown.output;
    const ProgramRun missing = RunGame("--headless --scene Nowhere --frames 1 --data-dir " + data);
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("the scene '"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("scenes/Nowhere.json' cannot be loaded"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace rw::test

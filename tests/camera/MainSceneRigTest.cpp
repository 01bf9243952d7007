#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "app/MechanismPolicy.h"
#include "camera/RaceStartLight.h"
#include "flow/LevelManager.h"
#include "platform/assets/Material.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"
#include "platform/vcam/CameraBrain.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/MenuPanel.h"

namespace rw::test {
namespace {

// The game's own main scene on level 3, on an in-memory store, in frames of 1/60 s.
class MainSceneRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        KeyValueStore::Current().SetInt("Level", 3);
        std::string error;
        ASSERT_TRUE(world.LoadMainScene(error)) << error;
        lights = world.scene().FindObjectOfType<RaceStartLight>();
        brain = world.scene().FindObjectOfType<CameraBrain>();
        ASSERT_NE(lights, nullptr);
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override { KeyValueStore::Install(nullptr); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.scene().Step(1.0f / 60.0f);
        }
    }
    std::vector<bool> Lamps() const {
        std::vector<bool> lit;
        for (const AssetRef<Material>& lamp : lights->lights) {
            lit.push_back(lamp->IsKeywordEnabled(Material::EmissionKeyword));
        }
        return lit;
    }
    std::string Live() const { return brain->liveCamera() ? brain->liveCamera()->gameObject().name : ""; }

    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
    RaceStartLight* lights = nullptr;
    CameraBrain* brain = nullptr;
};

// The gantry's lamps light visibly (the renderers show the lamps that switch), the second one sets the menu's
// play button pulsing, and the third follows the tap before all go out.
TEST_F(MainSceneRigTest, TheGantryLightsAndTheMenuPulsesOnTheSecondLamp) {
    Frames(1);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, false, false}));
    size_t showing = 0;
    for (const MeshRenderer* renderer : world.scene().FindObjectsOfType<MeshRenderer>()) {
        for (const AssetRef<Material>& lamp : lights->lights) {
            showing += renderer->material.Get() == lamp.Get() ? 1 : 0;
        }
    }
    EXPECT_EQ(showing, 3u) << "each lamp of the gantry shows its switching material";
    const MenuPanel* menu = world.scene().FindObjectOfType<MenuPanel>();
    const Transform& play = menu->tapToPlayButton->transform();
    Frames(41);
    EXPECT_EQ(play.localScale().x, 1.0f);
    Frames(1);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, false}));
    Frames(15);
    EXPECT_GT(play.localScale().x, 1.05f) << "pulsing";
    Frames(60);
    LevelManager::LevelStart();
    Frames(1);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(play.localScale().x, 1.0f) << "the pulse ends with the start";
    Frames(84);
    EXPECT_EQ(Lamps(), (std::vector<bool>{false, false, false}));
}

// The start-light camera is live while the level waits and again a second after the finish; the follow camera
// takes over, blended, a second after the start.
TEST_F(MainSceneRigTest, TheStartLightAndFollowCamerasTakeTurns) {
    Autoplayer bot(world.scene(), std::make_unique<MechanismPolicy>());
    bot.drivesMenus = false;
    Frames(30);
    EXPECT_EQ(Live(), "StartLightCam");
    EXPECT_FALSE(brain->isBlending());
    LevelManager::LevelStart();
    Frames(59);
    EXPECT_EQ(Live(), "StartLightCam");
    Frames(1);
    EXPECT_EQ(Live(), "TargetFollowCam");
    EXPECT_TRUE(brain->isBlending());
    for (int frame = 0; frame < 60 * 60 && bot.results().empty(); ++frame) {
        Frames(1);
        bot.Tick();
    }
    ASSERT_FALSE(bot.results().empty());
    EXPECT_EQ(Live(), "TargetFollowCam");
    Frames(60);
    EXPECT_EQ(Live(), "StartLightCam");
    EXPECT_EQ(Camera::main(), brain->GetComponent<Camera>());
}

// Scenarios tap the overlay's retry button by its object's name, so no other object may share it.
TEST_F(MainSceneRigTest, OneObjectIsCalledRetryButton) {
    std::vector<const SceneObject*> found;
    const auto collect = [&](const auto& self, const SceneObject& object) -> void {
        if (object.name == "RetryButton") {
            found.push_back(&object);
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            self(self, *object.Child(i));
        }
    };
    for (size_t i = 0; i < world.scene().RootCount(); ++i) {
        collect(collect, *world.scene().Root(i));
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front()->Path(), "InternetAvailabilityCheck/Overlay/NoInternetConnectionPanel/RetryButton");
}

}  // namespace
}  // namespace rw::test

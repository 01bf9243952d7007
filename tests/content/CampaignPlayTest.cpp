#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutoplayPolicy.h"
#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/splines/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

// A player who taps play and then watches.
class PressNothing final : public AutoplayPolicy {
public:
    Press Choose(const Scene&) override { return Press::None; }
};

constexpr int LastLevel = 54;
constexpr float FrameSeconds = 1.0f / 60.0f;
// A car standing this long with nobody pressing stands for good: in front of a bridge, a swing deck or a barrier,
// or on a lift.
constexpr int StandingFrames = 3 * 60;
// Longer than the longest level takes the starter car.
constexpr int LevelFrames = 75 * 60;

// Every level of the campaign, started from the menu on the game's own main scene and left alone: no level can be
// finished without a press. The car either runs off the road (a turntable nobody turned, a lift left at the wrong
// floor) and the level fails, or it stands for good at a mechanism nobody works.
class CampaignUnplayedTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        KeyValueStore::Current().SetInt("Level", GetParam());
        std::string error;
        ASSERT_TRUE(world.LoadMainScene(error)) << error;
        bot = std::make_unique<Autoplayer>(world.scene(), std::make_unique<PressNothing>());
    }
    void TearDown() override {
        bot.reset();
        ResetEngineGlobals();
    }

    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
    std::unique_ptr<Autoplayer> bot;
};

TEST_P(CampaignUnplayedTest, LeftAloneTheCarNeverReachesTheFinish) {
    int standing = 0;
    bool drove = false;
    for (int frame = 0; frame < LevelFrames && bot->results().empty() && standing < StandingFrames; ++frame) {
        world.scene().Step(FrameSeconds);
        bot->Tick();
        const auto* game = world.scene().FindObjectOfType<GameManager>();
        const auto* car = world.scene().FindObjectOfType<VehicleController>();
        if (game == nullptr || car == nullptr || game->GameState() != GameManager::GameStates::Game) {
            continue;
        }
        const bool moving = car->follower()->enabled() && car->follower()->speed != 0.0f;
        drove = drove || moving;
        standing = drove && !moving && car->follower()->enabled() ? standing + 1 : 0;
    }
    ASSERT_TRUE(drove) << "the level never started";
    if (!bot->results().empty()) {
        EXPECT_EQ(bot->results().front().outcome, Autoplayer::Outcome::Fail);
    } else {
        EXPECT_EQ(standing, StandingFrames) << "the car neither fell nor stopped for good";
    }
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignUnplayedTest, ::testing::Range(1, LastLevel + 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace rw::test

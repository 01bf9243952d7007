#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "app/MechanismPolicy.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineConnection.h"
#include "platform/splines/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "vehicle/ConnectionSelector.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// Longer than the level takes the starter car.
constexpr int LevelFrames = 75 * 60;

struct JunctionCase {
    int level;
    // The car's follower asks the game's selector at junctions instead of passing them by.
    bool asksTheSelector;
};

// A campaign level that forks its road, played by the autoplayer on the game's own main scene: the car drives on
// ahead to the finish and never onto the decoy branch, whether its follower passes the junction by (as every car
// of the game does) or asks the game's selector there.
class ForkedLevelTest : public ::testing::TestWithParam<JunctionCase> {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        KeyValueStore::Current().SetInt("Level", GetParam().level);
        std::string error;
        ASSERT_TRUE(world.LoadMainScene(error)) << error;
        bot = std::make_unique<Autoplayer>(world.scene(), std::make_unique<MechanismPolicy>());
    }
    void TearDown() override {
        bot.reset();
        ResetEngineGlobals();
    }

    // Once the car is on the road: set up to ask the selector, if the case says so.
    void PrepareCar(VehicleController& car) {
        SplineFollower* follower = car.follower();
        if (!GetParam().asksTheSelector || follower->junctionMode == SplineFollower::JunctionMode::AskSelector) {
            return;
        }
        follower->connectedPointSelector =
            Ref<ConnectedPointSelector>(car.gameObject().AddComponent<ConnectionSelector>());
        follower->junctionMode = SplineFollower::JunctionMode::AskSelector;
    }

    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
    std::unique_ptr<Autoplayer> bot;
};

TEST_P(ForkedLevelTest, TheCarTakesTheRoadAheadAndNeverTheDecoy) {
    std::vector<const Spline*> driven;
    const Spline* decoy = nullptr;
    const Spline* ahead = nullptr;
    for (int frame = 0; frame < LevelFrames && bot->results().empty(); ++frame) {
        world.scene().Step(FrameSeconds);
        bot->Tick();
        const auto* game = world.scene().FindObjectOfType<GameManager>();
        auto* car = world.scene().FindObjectOfType<VehicleController>();
        if (game == nullptr || car == nullptr || game->GameState() != GameManager::GameStates::Game) {
            continue;
        }
        if (const auto* junction = world.scene().FindObjectOfType<SplineConnection>()) {
            ASSERT_EQ(junction->connectedControlPoints.size(), 3u);
            decoy = junction->connectedControlPoints[1]->GetSpline();
            ahead = junction->connectedControlPoints.back()->GetSpline();
        }
        PrepareCar(*car);
        const Spline* on = car->follower()->spline.Get();
        if (on != nullptr && (driven.empty() || driven.back() != on)) {
            driven.push_back(on);
        }
    }
    ASSERT_NE(decoy, nullptr) << "the level holds no junction";
    ASSERT_FALSE(bot->results().empty()) << "the level never ended";
    EXPECT_EQ(bot->results().front().outcome, Autoplayer::Outcome::Complete);
    EXPECT_NE(std::ranges::find(driven, ahead), driven.end()) << "the car never drove the road ahead";
    EXPECT_EQ(std::ranges::find(driven, decoy), driven.end()) << "the car drove the decoy";
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Campaign, ForkedLevelTest,
                         ::testing::Values(JunctionCase{30, false}, JunctionCase{30, true}, JunctionCase{52, false},
                                           JunctionCase{52, true}),
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.level) +
                                    (info.param.asksTheSelector ? "_asking" : "_passing");
                         });

}  // namespace
}  // namespace rw::test

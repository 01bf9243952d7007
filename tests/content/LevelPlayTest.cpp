#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "app/MechanismPolicy.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "mechanisms/Curve90Mechanism.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/splines/Spline.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"
#include "progress/Vehicle.h"
#include "progress/VehicleManager.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/GamePanel.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

int g_keys = 0;
int g_fails = 0;
double g_failTime = -1.0;
int g_red = 0;
int g_yellow = 0;
int g_blue = 0;
void CountRed() {
    ++g_red;
}
void CountYellow() {
    ++g_yellow;
}
void CountBlue() {
    ++g_blue;
}
void CountKey() {
    ++g_keys;
}
void CountFail() {
    ++g_fails;
    g_failTime = Time::time;
}

// The game's own main scene with a saved level number, played frame by frame; counts the presses of each colour,
// the keys picked up and the fails.
class MainSceneLevelFixture : public ::testing::Test {
protected:
    void TearDown() override {
        GamePanel::OnRedButtonClicked.Unsubscribe<&CountRed>();
        GamePanel::OnYellowButtonClicked.Unsubscribe<&CountYellow>();
        GamePanel::OnBlueButtonClicked.Unsubscribe<&CountBlue>();
        VehicleController::OnKeyCollected.Unsubscribe<&CountKey>();
        LevelManager::OnLevelFail.Unsubscribe<&CountFail>();
        ResetEngineGlobals();
    }
    // With a vehicle id, the store holds that vehicle alone, owned and selected, so it is the one spawned.
    void Load(int32_t level, const std::string& vehicle = "") {
        ResetEngineGlobals();
        KeyValueStore::Current().SetInt("Level", level);
        if (!vehicle.empty()) {
            KeyValueStore::Current().SetString(
                "Vehicles", R"({"listVehicle":[{"vehicleId":")" + vehicle +
                                R"(","isBought":true,"isSelected":true,"renkAlindiMi":false,"renkSecildiMi":false}]})");
        }
        g_keys = 0;
        g_fails = 0;
        g_failTime = -1.0;
        g_red = 0;
        g_yellow = 0;
        g_blue = 0;
        GamePanel::OnRedButtonClicked.Subscribe<&CountRed>();
        GamePanel::OnYellowButtonClicked.Subscribe<&CountYellow>();
        GamePanel::OnBlueButtonClicked.Subscribe<&CountBlue>();
        VehicleController::OnKeyCollected.Subscribe<&CountKey>();
        LevelManager::OnLevelFail.Subscribe<&CountFail>();
        std::string error;
        ASSERT_TRUE(world.LoadMainScene(error)) << error;
    }
    void Frame() { world.scene().Step(1.0f / 60.0f); }

    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
};

struct PlayCase {
    const char* name;
    int32_t level;
    int32_t coins;
    int32_t keys;
    // Colour presses the policy makes: what each mechanism needs, none while one moves or once the car may go on.
    int32_t red;
    int32_t yellow;
    int32_t blue;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PlayCase& value, std::ostream* out) {
    *out << value.name;
}

const PlayCase PlayCases[] = {
    {"test", 0, 0, 0, 0, 0, 0},
    // A raised bridge, a raised barrier and a swing deck across the road: one press each.
    {"level01", 1, 10, 0, 1, 0, 0},
    {"level02", 2, 11, 1, 0, 1, 0},
    {"level03", 3, 11, 0, 0, 0, 1},
    // A turntable curve a quarter turn off its joining heading.
    {"level04", 4, 11, 0, 1, 0, 0},
    // Two lifts, each moved once with the car on it.
    {"level05", 5, 8, 0, 0, 1, 1},
    {"level06", 6, 8, 1, 1, 0, 1},
    // A turntable curve half round, then a swing deck.
    {"level07", 7, 8, 0, 1, 2, 0},
    // One press sinks the red barrier and raises the red bridge behind it; the second, with the car on the barrier,
    // lowers the bridge again.
    {"level11", 11, 12, 0, 2, 0, 0},
};

// Each shipped level played by the autoplayer with its mechanism policy, from the menu to the finish.
class LevelPlayTest : public MainSceneLevelFixture, public ::testing::WithParamInterface<PlayCase> {
protected:
    void SetUp() override {
        Load(GetParam().level);
        bot = std::make_unique<Autoplayer>(world.scene(), std::make_unique<MechanismPolicy>());
    }
    void TearDown() override {
        bot.reset();
        MainSceneLevelFixture::TearDown();
    }

    std::unique_ptr<Autoplayer> bot;
};

TEST_P(LevelPlayTest, TheAutoplayerDrivesItToTheFinish) {
    // A minute of game time is far more than any of these levels needs.
    for (int frame = 0; frame < 60 * 60 && bot->results().empty(); ++frame) {
        Frame();
        bot->Tick();
    }
    ASSERT_FALSE(bot->results().empty()) << "the level did not end within a minute";
    const Autoplayer::LevelResult& result = bot->results().front();
    EXPECT_EQ(result.level, GetParam().level);
    EXPECT_EQ(result.outcome, Autoplayer::Outcome::Complete);
    EXPECT_EQ(result.coins, GetParam().coins);
    EXPECT_EQ(g_keys, GetParam().keys);
    EXPECT_EQ(g_fails, 0);
    EXPECT_EQ(g_red, GetParam().red);
    EXPECT_EQ(g_yellow, GetParam().yellow);
    EXPECT_EQ(g_blue, GetParam().blue);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Table, LevelPlayTest, ::testing::ValuesIn(PlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every vehicle of the catalogue, spawned as the selected one, driven by the autoplayer through the level with
// a swing deck, a turntable and a barrier (and through the lifts' level): however long, fast or quick to start it
// is, it waits where the mechanisms stop it, is seen leaving them, and reaches the finish.
class VehicleDriveTest : public MainSceneLevelFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void TearDown() override {
        bot.reset();
        MainSceneLevelFixture::TearDown();
    }

    std::unique_ptr<Autoplayer> bot;
};

TEST_P(VehicleDriveTest, TheAutoplayerDrivesItToTheFinish) {
    const auto [level, vehicle] = GetParam();
    Load(level, std::to_string(vehicle));
    bot = std::make_unique<Autoplayer>(world.scene(), std::make_unique<MechanismPolicy>());
    // The vehicle is spawned before the first frame.
    Frame();
    bot->Tick();
    const auto* car = world.scene().FindObjectOfType<VehicleController>();
    ASSERT_NE(car, nullptr);
    for (int frame = 0; frame < 60 * 60 && bot->results().empty(); ++frame) {
        Frame();
        bot->Tick();
    }
    ASSERT_FALSE(bot->results().empty()) << "the level did not end within a minute";
    EXPECT_EQ(bot->results().front().outcome, Autoplayer::Outcome::Complete);
    EXPECT_EQ(g_fails, 0);
    ASSERT_NE(VehicleManager::Instance, nullptr);
    const Vehicle* driven = VehicleManager::Instance->GetSelectedVehicle();
    ASSERT_NE(driven, nullptr);
    EXPECT_EQ(driven->vehicleId, std::to_string(vehicle));
    EXPECT_FLOAT_EQ(car->defSpeed(), driven->vehicleSpeed);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleDriveTest,
                         ::testing::Combine(::testing::Values(5, 10), ::testing::Range(0, 30)), [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Vehicle" +
                                    std::to_string(std::get<1>(info.param));
                         });

struct TurntableCase {
    const char* name;
    // A level whose first mechanism is a turntable curve.
    int32_t level;
    float heading;
    bool joins;
};

void PrintTo(const TurntableCase& value, std::ostream* out) {
    *out << value.name;
}

const TurntableCase TurntableCases[] = {
    {"right0", 7, 0.0f, true},      {"right90", 7, 90.0f, false},  {"right180", 7, 180.0f, false},
    {"right270", 7, 270.0f, false}, {"left0", 4, 0.0f, true},      {"left90", 4, 90.0f, false},
    {"left180", 4, 180.0f, false},  {"left270", 4, 270.0f, false},
};

// The car never waits for a curve: nobody presses, and the curve stands where the case puts it when the car starts.
// Joined, the car drives on onto the road after the curve; turned any other way, it drives the curve off the road,
// is let go there and the level fails a second later, without the car ever being handed onto another road.
class TurntableDriveTest : public MainSceneLevelFixture, public ::testing::WithParamInterface<TurntableCase> {};

TEST_P(TurntableDriveTest, TheCarJoinsTheNextRoadOnlyAtTheJoiningHeading) {
    Load(GetParam().level);
    // The first frames run the pre-start that places the level the car drives.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    ASSERT_TRUE(LevelManager::currentLevel);
    auto* curve = LevelManager::currentLevel->gameObject().GetComponentInChildren<Curve90Mechanism>();
    ASSERT_NE(curve, nullptr);
    ASSERT_TRUE(curve->pivot);
    curve->pivot->SetLocalEulerAngles(Vector3(0.0f, GetParam().heading, 0.0f));
    auto* car = world.scene().FindObjectOfType<VehicleController>();
    ASSERT_NE(car, nullptr);
    LevelManager::LevelStart();

    const Spline* curveRoad = curve->pivot->gameObject().GetComponentInChildren<Spline>();
    bool reachedCurve = false;
    const Spline* afterCurve = nullptr;
    double released = -1.0;
    Vector3 releasedAt;
    for (int frame = 0; frame < 60 * 20 && g_fails == 0 && afterCurve == nullptr; ++frame) {
        Frame();
        const Spline* on = car->follower()->spline.Get();
        reachedCurve = reachedCurve || on == curveRoad;
        if (reachedCurve && on != curveRoad) {
            afterCurve = on;
        }
        if (released < 0.0 && !car->follower()->enabled()) {
            released = Time::time;
            releasedAt = car->transform().position();
        }
    }
    ASSERT_TRUE(reachedCurve);
    if (GetParam().joins) {
        ASSERT_NE(afterCurve, nullptr);
        EXPECT_GT(afterCurve->creationOrder(), curve->creationOrder()) << "handed onto the road after the curve";
        EXPECT_EQ(g_fails, 0);
        return;
    }
    EXPECT_EQ(afterCurve, nullptr) << "handed onto " << afterCurve->gameObject().Path();
    ASSERT_EQ(g_fails, 1);
    ASSERT_GE(released, 0.0);
    EXPECT_NEAR(g_failTime - released, VehicleController::FailDelay, 0.05);
    // Let go at the end of the turned curve, on the turntable's edge, not somewhere down the road.
    EXPECT_LT(Vector3::Distance(releasedAt, curve->pivot->position()), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, TurntableDriveTest, ::testing::ValuesIn(TurntableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "app/MechanismPolicy.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"
#include "tests/support/LogCapture.h"
#include "ui/GamePanel.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

struct PlayCase {
    const char* name;
    int32_t level;
    int32_t coins;
    int32_t keys;
    // Colour presses the policy makes: one per lift, none while a lift rides or once the car may drive on.
    int32_t red;
    int32_t yellow;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PlayCase& value, std::ostream* out) {
    *out << value.name;
}

int g_keys = 0;
int g_fails = 0;
int g_red = 0;
int g_yellow = 0;
void CountRed() {
    ++g_red;
}
void CountYellow() {
    ++g_yellow;
}
void CountKey() {
    ++g_keys;
}
void CountFail() {
    ++g_fails;
}

// Each shipped level played on the game's own main scene by the autoplayer with its mechanism policy, from the menu to
// the finish, frame by frame.
class LevelPlayTest : public ::testing::TestWithParam<PlayCase> {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::Reset();
        KeyValueStore::Install(KeyValueStore::OpenInMemory());
        KeyValueStore::Current().SetInt("Level", GetParam().level);
        LevelManager::collectedCoin = 0;
        g_keys = 0;
        g_fails = 0;
        g_red = 0;
        g_yellow = 0;
        GamePanel::OnRedButtonClicked.Subscribe<&CountRed>();
        GamePanel::OnYellowButtonClicked.Subscribe<&CountYellow>();
        VehicleController::OnKeyCollected.Subscribe<&CountKey>();
        LevelManager::OnLevelFail.Subscribe<&CountFail>();
        std::string error;
        ASSERT_TRUE(world.LoadMainScene(error)) << error;
        bot = std::make_unique<Autoplayer>(world.scene(), std::make_unique<MechanismPolicy>());
    }
    void TearDown() override {
        bot.reset();
        GamePanel::OnRedButtonClicked.Unsubscribe<&CountRed>();
        GamePanel::OnYellowButtonClicked.Unsubscribe<&CountYellow>();
        VehicleController::OnKeyCollected.Unsubscribe<&CountKey>();
        LevelManager::OnLevelFail.Unsubscribe<&CountFail>();
        KeyValueStore::Install(nullptr);
    }

    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
    std::unique_ptr<Autoplayer> bot;
};

TEST_P(LevelPlayTest, TheAutoplayerDrivesItToTheFinish) {
    // A minute of game time is far more than any of these levels needs.
    for (int frame = 0; frame < 60 * 60 && bot->results().empty(); ++frame) {
        world.scene().Step(1.0f / 60.0f);
        bot->Tick();
    }
    ASSERT_FALSE(bot->results().empty()) << "the level did not end within a minute";
    const Autoplayer::LevelResult& result = bot->results().front();
    EXPECT_EQ(result.level, GetParam().level);
    EXPECT_EQ(result.result, "complete");
    EXPECT_EQ(result.coins, GetParam().coins);
    EXPECT_EQ(g_keys, GetParam().keys);
    EXPECT_EQ(g_fails, 0);
    EXPECT_EQ(g_red, GetParam().red);
    EXPECT_EQ(g_yellow, GetParam().yellow);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Table, LevelPlayTest,
                         ::testing::Values(PlayCase{"test", 0, 0, 0, 0, 0}, PlayCase{"level01", 1, 2, 1, 0, 0},
                                           PlayCase{"level02", 2, 2, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "progress/SaveLoadSystem.h"
#include "tests/app/MainSceneFixture.h"
#include "ui/GamePanel.h"
#include "ui/UIManager.h"

namespace rw::test {
namespace {

// Wants blue while `wanted` says so, and counts how often it was asked.
class FakePolicy final : public AutoplayPolicy {
public:
    explicit FakePolicy(bool& wanted, int& asked) : _wanted(wanted), _asked(asked) {}
    Press Choose(const Scene&) override {
        ++_asked;
        return _wanted ? Press::Blue : Press::None;
    }

private:
    bool& _wanted;
    int& _asked;
};

int g_bluePresses = 0;
void CountBlue() {
    ++g_bluePresses;
}

class AutoplayerTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        g_bluePresses = 0;
        GamePanel::OnBlueButtonClicked.Subscribe<&CountBlue>();
        bot = std::make_unique<Autoplayer>(scene(), std::make_unique<FakePolicy>(wantBlue, asked));
        bot->onLevelResult = [this](const Autoplayer::LevelResult& result) {
            lines.push_back(Autoplayer::Line(result));
        };
    }
    void TearDown() override {
        bot.reset();
        GamePanel::OnBlueButtonClicked.Unsubscribe<&CountBlue>();
        MainSceneFixture::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene().Step(1.0f / 60.0f);
            bot->Tick();
        }
    }
    GameManager::GameStates State() { return scene().FindObjectOfType<GameManager>()->GameState(); }

    bool wantBlue = false;
    int asked = 0;
    std::vector<std::string> lines;
    std::unique_ptr<Autoplayer> bot;
};

// The frame: wait for the menu to settle, play, ask the policy every frame of the level (and only then), press
// what it says no more often than the press gap, and note the level's result with its game time and coins.
TEST_F(AutoplayerTest, PlaysFromTheMenuAndReportsTheLevel) {
    Frames(Autoplayer::SettleFrames - 1);
    EXPECT_EQ(State(), GameManager::GameStates::Menu);
    EXPECT_EQ(asked, 0);
    Frames(1);
    ASSERT_EQ(State(), GameManager::GameStates::Game);

    Frames(60);
    EXPECT_EQ(asked, 60);
    EXPECT_EQ(g_bluePresses, 0);
    wantBlue = true;
    Frames(Autoplayer::PressGapFrames * 2);
    EXPECT_EQ(g_bluePresses, 2);

    LevelManager::collectedCoin = 4;
    LevelManager::LevelComplete();
    ASSERT_EQ(bot->results().size(), 1u);
    EXPECT_EQ(bot->results()[0].outcome, Autoplayer::Outcome::Complete);
    EXPECT_EQ(bot->results()[0].coins, 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"level 1: complete, 2.00 s, 4 coins"}));
    asked = 0;
    Frames(10);
    EXPECT_EQ(asked, 0) << "no colour presses on the result panel";
}

TEST_F(AutoplayerTest, AFailIsReportedAndRetried) {
    Frames(Autoplayer::SettleFrames + 30);
    LevelManager::LevelFail();
    ASSERT_EQ(State(), GameManager::GameStates::Fail);
    Frames(Autoplayer::SettleFrames);
    EXPECT_EQ(lines, (std::vector<std::string>{"level 1: fail, 0.50 s, 0 coins"}));
    EXPECT_NE(State(), GameManager::GameStates::Fail) << "the autoplayer went on after the fail";
}

// Three keys at the pre-start open the spinner; the autoplayer waits out the spin and takes the prize with Use,
// so the run goes on with the new vehicle, the keys spent.
TEST_F(AutoplayerTest, TakesTheSpinnersPrizeAndPlaysOn) {
    Frames(1);
    KeyValueStore::Current().SetInt("Keys", 3);
    LevelManager::LevelPreStart();
    ASSERT_EQ(State(), GameManager::GameStates::Spinner);
    const SceneObject* prize = scene().Find("Canvas/SpinnerPopup/RewardAfterSpin");
    ASSERT_NE(prize, nullptr);
    for (int frame = 0; frame < 3000 && State() == GameManager::GameStates::Spinner; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(KeyValueStore::Current().GetInt("Keys", -1), 0);
    EXPECT_NE(SaveLoadSystem::Instance->GetSelectedVehicleId(), "13") << "the prize is driven";
    Frames(Autoplayer::SettleFrames);
    EXPECT_EQ(State(), GameManager::GameStates::Game) << "and the next level is played";
}

// The last level ends the run: the program stops on this outcome rather than waiting for another level.
TEST_F(AutoplayerTest, TheLastLevelIsNotedAsAllComplete) {
    Frames(Autoplayer::SettleFrames + 30);
    LevelManager::AllLevelsComplete();
    ASSERT_EQ(bot->results().size(), 1u);
    EXPECT_EQ(bot->results()[0].outcome, Autoplayer::Outcome::AllComplete);
    EXPECT_EQ(lines, (std::vector<std::string>{"level 1: all complete, 0.50 s, 0 coins"}));
}

// A stuck run names the level in play, and between levels the one the menu starts next.
TEST_F(AutoplayerTest, AStuckLineNamesTheLevelItIsOn) {
    Frames(Autoplayer::SettleFrames);
    ASSERT_EQ(State(), GameManager::GameStates::Game);
    EXPECT_EQ(Autoplayer::StuckLine(bot->CurrentLevel(), 300), "level 1: stuck, no result after 300 s");
    LevelManager::LevelComplete();
    EXPECT_EQ(bot->CurrentLevel(), 2);
}

// A screen whose button cannot be tapped keeps the autoplayer there: it never calls what the button would, and it
// names the screen and the button once, however often it tries again.
struct StuckCase {
    const char* name;
    // Brings the game to the screen, after the menu has been left.
    void (*reach)();
    GameManager::GameStates state;
    Ref<Button> (*button)(const UIManager&);
    const char* stuckOn;
};

void PrintTo(const StuckCase& value, std::ostream* out) {
    *out << value.name;
}

class AutoplayerStuckTest : public AutoplayerTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(AutoplayerStuckTest, AScreenItCannotLeaveIsReportedAsStuck) {
    const StuckCase& param = GetParam();
    const UIManager* ui = scene().FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    param.button(*ui)->gameObject().SetActive(false);
    if (param.reach != nullptr) {
        Frames(Autoplayer::SettleFrames + 30);
        param.reach();
    }
    Frames(Autoplayer::SettleFrames * 4);
    EXPECT_EQ(State(), param.state);
    EXPECT_EQ(bot->stuckOn(), param.stuckOn);
    const std::vector<std::string> warnings = log.Texts(Log::Level::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), std::string("Autoplayer: stuck on ") + param.stuckOn), 1);

    // Once the button can be tapped again, the autoplayer moves on.
    param.button(*ui)->gameObject().SetActive(true);
    Frames(Autoplayer::SettleFrames);
    EXPECT_NE(State(), param.state);
    EXPECT_EQ(bot->stuckOn(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoplayerStuckTest,
    ::testing::Values(
        StuckCase{"menu", nullptr, GameManager::GameStates::Menu,
                  [](const UIManager& ui) { return ui.menuPanel->tapToPlayButton; },
                  "Menu: MenuPanel.tapToPlayButton: no tap reaches it (hidden, covered or not interactable)"},
        StuckCase{"levelComplete", [] { LevelManager::LevelComplete(); }, GameManager::GameStates::Complete,
                  [](const UIManager& ui) { return ui.levelCompletePanel->tapToContinueButton; },
                  "Complete: LevelCompletePanel.tapToContinueButton: no tap reaches it (hidden, covered or not "
                  "interactable)"},
        StuckCase{"levelFail", [] { LevelManager::LevelFail(); }, GameManager::GameStates::Fail,
                  [](const UIManager& ui) { return ui.levelFailPanel->tapToRestartButton; },
                  "Fail: LevelFailPanel.tapToRestartButton: no tap reaches it (hidden, covered or not interactable)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test

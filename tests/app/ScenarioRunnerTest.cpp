#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "flow/GameManager.h"
#include "platform/input/KeyInput.h"
#include "tests/app/MainSceneFixture.h"
#include "ui/GamePanel.h"

namespace rw::test {
namespace {

class ScenarioRunnerTest : public MainSceneFixture {
protected:
    ScenarioRunner::Result RunText(const std::string& text) {
        std::string error;
        std::optional<Scenario> parsed = ScenarioParser::ParseText(text, error);
        EXPECT_TRUE(parsed) << error;
        scenario = parsed.value_or(Scenario{});
        runner = std::make_unique<ScenarioRunner>(scene(), scenario);
        return runner->Run();
    }

    Scenario scenario;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(ScenarioRunnerTest, WaitRunsFramesOfOneSixtiethForThatLong) {
    ASSERT_TRUE(RunText(R"({"steps": [{"wait": 1.5}, {"wait": 0}]})").ok);
    EXPECT_EQ(Time::frameCount, 90);
    EXPECT_NEAR(Time::unscaledTime, 1.5, 1e-4);
    EXPECT_EQ(scene().FindObjectOfType<GameManager>()->GameState(), GameManager::GameStates::Menu);
}

struct TapCase {
    const char* name;
    const char* target;
    int clicks;
};

class ScenarioTapTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<TapCase> {};

// Taps by field, by list entry and by name all go through the real input path, so a hidden button or one that is
// not interactable takes the tap without a click.
TEST_P(ScenarioTapTest, TapsThroughTheInputPath) {
    auto* probe = scene().CreateObject("Probe")->AddComponent<AppProbe>();
    probe->playButton = AddButton("Play");
    AddButton("Locked")->interactable = false;
    AddButton("Hidden")->gameObject().SetActive(false);
    const ScenarioRunner::Result result =
        RunText(std::string(R"({"steps": [{"wait": 0.2}, {"tap": ")") + GetParam().target + R"("}]})");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioTapTest,
                         ::testing::Values(TapCase{"byField", "AppProbe.playButton", 1}, TapCase{"byName", "@Play", 1},
                                           TapCase{"notInteractable", "@Locked", 0}, TapCase{"hidden", "@Hidden", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailedTapCase {
    const char* name;
    const char* target;
    const char* why;
};

class ScenarioFailedTapTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<FailedTapCase> {};

// A tap on something the scene does not have cannot run: the run stops there, naming the step and why.
TEST_P(ScenarioFailedTapTest, StopsTheRunNamingTheStep) {
    auto* probe = scene().CreateObject("Probe")->AddComponent<AppProbe>();
    probe->cells = {AddLabel("Cell", "x")};
    AddButton("Twin");
    AddButton("Twin");
    const ScenarioRunner::Result result =
        RunText(std::string(R"({"steps": [{"wait": 0.1}, {"tap": ")") + GetParam().target + R"("}, {"wait": 5}]})");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(std::string("steps[1] tap \"") + GetParam().target + "\": "), std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find(GetParam().why), std::string::npos) << result.message;
    EXPECT_LT(Time::frameCount, 60) << "the steps after the failed one did not run";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioFailedTapTest,
    ::testing::Values(FailedTapCase{"unknownType", "Nobody.button", "no component type is called Nobody"},
                      FailedTapCase{"unknownField", "AppProbe.exitButton", "AppProbe has no field exitButton"},
                      FailedTapCase{"emptyReference", "AppProbe.playButton", "AppProbe.playButton is empty"},
                      FailedTapCase{"indexPastTheEnd", "AppProbe.cells[1]", "refers to 1 objects"},
                      FailedTapCase{"noSuchName", "@Nowhere", "no scene object is called Nowhere"},
                      FailedTapCase{"twoOfTheName", "@Twin", "2 scene objects are called Twin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioRunnerTest, KeysReachTheInputHookInOrder) {
    std::vector<KeyInput::Key> heard;
    scene().System<KeyInput>().AddObserver([&](KeyInput::Key key) { heard.push_back(key); });
    ASSERT_TRUE(RunText(R"({"steps": [{"key": "Escape"}, {"key": "2"}, {"key": "Space"}]})").ok);
    const std::vector<KeyInput::Key> expected{KeyInput::Key::Escape, KeyInput::Key::Digit2, KeyInput::Key::Space};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(scene().System<KeyInput>().presses(), expected);
}

TEST_F(ScenarioRunnerTest, UntilStopsOnTheFrameTheEventIsRaised) {
    // The game manager announces the menu in its first frame.
    const auto result = RunText(R"({"steps": [{"until": "GameManager.OnGameStateChanged", "timeout": 5}]})");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Time::frameCount, 1);
}

TEST_F(ScenarioRunnerTest, AnUntilThatTimesOutFailsNamingTheStepAfterItsTimeout) {
    const auto result = RunText(R"({"steps": [{"wait": 0.5},
        {"until": "LevelManager.OnLevelComplete", "timeout": 2}, {"wait": 10}]})");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "steps[1] until \"LevelManager.OnLevelComplete\" (timeout 2): the event was not raised in time");
    EXPECT_EQ(Time::frameCount, 30 + 120);
}

// The browser's animation frame calls Advance once a frame: each call must run exactly one frame while the run goes
// on, and the run must end as Run ends it, the failing step named, a hook's stop kept apart from a failure.
TEST_F(ScenarioRunnerTest, AdvanceRunsOneFrameACallAndEndsAsRunDoes) {
    std::string error;
    scenario = *ScenarioParser::ParseText(R"({"steps": [{"key": "Escape"}, {"wait": 0.5}, {"key": "Escape"},
        {"until": "LevelManager.OnLevelComplete", "timeout": 0.2}, {"wait": 10}]})",
                                          error);
    runner = std::make_unique<ScenarioRunner>(scene(), scenario);
    int64_t calls = 0;
    while (runner->Advance()) {
        ++calls;
        ASSERT_EQ(Time::frameCount, calls);
    }
    EXPECT_EQ(Time::frameCount, 30 + 12);
    EXPECT_FALSE(runner->result().ok);
    EXPECT_EQ(runner->result().message,
              "steps[3] until \"LevelManager.OnLevelComplete\" (timeout 0.2): the event was not raised in time");
    EXPECT_FALSE(runner->Advance());

    runner = std::make_unique<ScenarioRunner>(scene(), scenario);
    int64_t hooked = 0;
    runner->SetFrameHook([&hooked] { return ++hooked < 10; });
    while (runner->Advance()) {
    }
    EXPECT_EQ(hooked, 10);
    EXPECT_TRUE(runner->result().ok);
    EXPECT_TRUE(runner->result().stopped);
}

TEST_F(ScenarioRunnerTest, NetworkStepsAreKeptForTheDeviceServices) {
    ASSERT_TRUE(RunText(R"({"network": "offline", "steps": []})").ok);
    EXPECT_FALSE(runner->online());
    ASSERT_TRUE(RunText(R"({"network": "offline", "steps": [{"network": "online"}]})").ok);
    EXPECT_TRUE(runner->online());
}

// A policy that always wants red: shows the bot step switching the autoplayer's presses on and off.
class AlwaysRed final : public AutoplayPolicy {
public:
    Press Choose(const Scene&) override { return Press::Red; }
};

int g_redPresses = 0;
void CountRed() {
    ++g_redPresses;
}

TEST_F(ScenarioRunnerTest, TheBotPressesColoursOnlyWhileOnAndNeverTapsTheMenus) {
    g_redPresses = 0;
    GamePanel::OnRedButtonClicked.Subscribe<&CountRed>();
    std::string error;
    scenario =
        *ScenarioParser::ParseText(R"({"steps": [{"bot": true}, {"wait": 1}, {"bot": false}, {"wait": 1}]})", error);
    // On the menu the bot waits for the scenario's own tap to play.
    runner = std::make_unique<ScenarioRunner>(scene(), scenario);
    runner->SetAutoplayer(std::make_unique<Autoplayer>(scene(), std::make_unique<AlwaysRed>()));
    ASSERT_TRUE(runner->Run().ok);
    EXPECT_EQ(scene().FindObjectOfType<GameManager>()->GameState(), GameManager::GameStates::Menu);
    EXPECT_EQ(g_redPresses, 0);

    LevelManager::LevelStart();
    ASSERT_EQ(scene().FindObjectOfType<GameManager>()->GameState(), GameManager::GameStates::Game);
    ASSERT_TRUE(runner->Run().ok);
    // One second on with a press at most every half second; none once off.
    EXPECT_EQ(g_redPresses, 2);
    EXPECT_FALSE(runner->botOn());
    GamePanel::OnRedButtonClicked.Unsubscribe<&CountRed>();
}

}  // namespace
}  // namespace rw::test

/*
 * Drives the game manager through its states and checks which panels the UI manager shows, how
 * their scale and alpha end, and whether they take touches. A state change hides panels at once
 * but shows them with a pop that needs frames to finish. The tests therefore check hiding straight
 * after the change, and full size only after Settle(). The table covers every listed state from
 * the same start, while the single tests look into timing and touches.
 */
#include "tests/flow/FlowFixture.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace rw::test {
namespace {

using GameStates = GameManager::GameStates;

// Keep this in ascending enum order: Showing() reports panels in this order, and the table test
// compares that with a sorted list. A panel left out here would go unnoticed when it shows.
const std::vector<PanelName> AllPanels = {
    PanelName::Menu,     PanelName::Game,    PanelName::LevelComplete, PanelName::LevelFail, PanelName::Common,
    PanelName::Settings, PanelName::Shop,    PanelName::Spinner,       PanelName::Pause,     PanelName::AllLevelsCompleted,
};

class UIManagerTestBase : public FlowFixture {
protected:
    // GetPanel's result is used unchecked, so every name in AllPanels needs a panel in the scene.
    std::vector<PanelName> Showing() const {
        std::vector<PanelName> showing;
        for (PanelName name : AllPanels) {
            if (uiManager->GetPanel(name)->IsShowing()) {
                showing.push_back(name);
            }
        }
        return showing;
    }
    // Lets the pops run their course.
    void Settle() { scene->StepFrames(12); }
};

struct PanelCase {
    const char* name;
    GameStates state;
    std::vector<PanelName> shown;
};

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PanelTableTest : public UIManagerTestBase, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTableTest, EachStateShowsItsPanelsAtFullSizeAndHidesTheRest) {
    StartGame();
    // Every panel showing first, so the test sees which ones the state hides.
    uiManager->ActivatePanel(AllPanels);
    // Set after all panels are up, so a state that merely adds its own panels and hides none
    // fails, except for settings, whose row expects them all.
    gameManager->SetGameState(GetParam().state);
    Settle();
    // The parameter is const, so a copy is sorted. The rows can then list their panels in any
    // order.
    std::vector<PanelName> expected = GetParam().shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Showing(), expected);
    for (PanelName name : GetParam().shown) {
        Panel* panel = uiManager->GetPanel(name);
        EXPECT_EQ(panel->transform().localScale(), Vector3::One());
        EXPECT_EQ(panel->canvasGroup->alpha, 1.0f);
        EXPECT_TRUE(panel->canvasGroup->interactable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanelTableTest,
    ::testing::Values(PanelCase{"menu", GameStates::Menu, {PanelName::Menu, PanelName::Common}},
                      PanelCase{"game", GameStates::Game, {PanelName::Game, PanelName::Common}},
                      PanelCase{"complete", GameStates::Complete, {PanelName::LevelComplete, PanelName::Common}},
                      PanelCase{"fail", GameStates::Fail, {PanelName::LevelFail, PanelName::Common}},
                      PanelCase{"settingsOverEverything", GameStates::Settings, AllPanels},
                      PanelCase{"shop", GameStates::Shop, {PanelName::Shop, PanelName::Common}},
                      PanelCase{"spinner", GameStates::Spinner, {PanelName::Spinner}},
                      PanelCase{"pause", GameStates::Pause, {PanelName::Pause}},
                      PanelCase{"allComplete", GameStates::AllComplete,
                                {PanelName::AllLevelsCompleted, PanelName::Common}}),
    [](const auto& info) { return std::string(info.param.name); });

class UIManagerTest : public UIManagerTestBase {};

// No frame is stepped between the state change and the checks: hiding must not wait for an
// animation.
TEST_F(UIManagerTest, HiddenPanelsVanishAtOnceAndStopCatchingTouches) {
    StartGame();
    gameManager->SetGameState(GameStates::Pause);
    Panel* menu = uiManager->GetPanel(PanelName::Menu);
    EXPECT_EQ(menu->transform().localScale(), Vector3::Zero());
    EXPECT_FALSE(menu->canvasGroup->interactable);
    EXPECT_FALSE(menu->canvasGroup->blocksRaycasts);
}

TEST_F(UIManagerTest, ThePopFinishesWhileTheGameTimeStandsStill) {
    StartGame();
    // Scaled time now stands still, so the pop can only advance on unscaled time. Run on scaled
    // time, a pause panel would stay at zero size.
    Time::timeScale = 0.0f;
    gameManager->SetGameState(GameStates::Pause);
    Panel* pause = uiManager->GetPanel(PanelName::Pause);
    EXPECT_EQ(pause->transform().localScale(), Vector3::Zero()) << "pops from nothing";
    // Three frames land inside the pop, well short of the twelve Settle() allows, so the scale
    // must be strictly between 0 and 1.
    scene->StepFrames(3);
    const float midway = pause->transform().localScale().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Settle();
    EXPECT_EQ(pause->transform().localScale(), Vector3::One());
}

// The common panel belongs to both the game and complete states. The second change comes two
// frames after the first, while a pop may still be running, and must not leave the panel at a
// partial scale or alpha.
TEST_F(UIManagerTest, TheCoinBarLetsTouchesThroughAndEndsWholeWhenShownAgain) {
    StartGame();
    Settle();
    Panel* common = uiManager->GetPanel(PanelName::Common);
    EXPECT_FALSE(common->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(uiManager->GetPanel(PanelName::Menu)->canvasGroup->blocksRaycasts);
    gameManager->SetGameState(GameStates::Game);
    scene->StepFrames(2);
    gameManager->SetGameState(GameStates::Complete);
    Settle();
    EXPECT_EQ(common->transform().localScale(), Vector3::One());
    EXPECT_EQ(common->canvasGroup->alpha, 1.0f);
}

}  // namespace
}  // namespace rw::test

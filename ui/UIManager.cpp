/*
 * Turns a game state into the set of panels on screen. ActivatePanel picks the panel names for the
 * state, in most cases after hiding what is showing, and looks each one up in _dictPanel, which
 * Awake must have filled first. Show and Hide then do the work on the panel's scale and canvas
 * group: showing pops with a tween, hiding takes effect at once.
 */
#include "ui/UIManager.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"

namespace rw {

RW_REFLECT(UIManager) {
    Field("menuPanel", &UIManager::menuPanel).Heading("Panels and Popups");
    Field("gamePanel", &UIManager::gamePanel);
    Field("levelCompletePanel", &UIManager::levelCompletePanel);
    Field("levelFailPanel", &UIManager::levelFailPanel);
    Field("commonPanel", &UIManager::commonPanel);
    Field("settingsPopup", &UIManager::settingsPopup);
    Field("shopPopup", &UIManager::shopPopup);
    Field("spinnerPopup", &UIManager::spinnerPopup);
    Field("pausePanel", &UIManager::pausePanel);
    Field("allLevelsCompletedPanel", &UIManager::allLevelsCompletedPanel);
}

void UIManager::Awake() {
    // The table holds its own references, taken here. A panel field changed after Awake does not
    // reach GetPanel or DeactivateAllPanels.
    _dictPanel = {
        {PanelName::Menu, menuPanel},
        {PanelName::Game, gamePanel},
        {PanelName::LevelComplete, levelCompletePanel},
        {PanelName::LevelFail, levelFailPanel},
        {PanelName::Common, commonPanel},
        {PanelName::Settings, settingsPopup},
        {PanelName::Shop, shopPopup},
        {PanelName::Spinner, spinnerPopup},
        {PanelName::Pause, pausePanel},
        {PanelName::AllLevelsCompleted, allLevelsCompletedPanel},
    };
}

void UIManager::ActivatePanel(GameManager::GameStates gameState) {
    using GameStates = GameManager::GameStates;
    // Hiding comes before showing, because DeactivateAllPanels would otherwise hide the new panels
    // too. As the common panel is hidden along with the rest, it pops again on each state that
    // lists it.
    switch (gameState) {
        case GameStates::Menu:
            DeactivateAllPanels();
            ActivatePanel({PanelName::Menu, PanelName::Common});
            return;
        case GameStates::Game:
            DeactivateAllPanels();
            ActivatePanel({PanelName::Game, PanelName::Common});
            return;
        case GameStates::Complete:
            DeactivateAllPanels();
            ActivatePanel({PanelName::LevelComplete, PanelName::Common});
            return;
        case GameStates::Fail:
            DeactivateAllPanels();
            ActivatePanel({PanelName::LevelFail, PanelName::Common});
            return;
        // Leaves the other panels as they are, so their buttons stay interactable. Going back to
        // Menu then hides this popup together with the menu and pops the menu in again.
        case GameStates::Settings:
            // Over whatever is showing.
            ActivatePanel({PanelName::Settings});
            return;
        case GameStates::Shop:
            DeactivateAllPanels();
            ActivatePanel({PanelName::Shop, PanelName::Common});
            return;
        case GameStates::Spinner:
            DeactivateAllPanels();
            ActivatePanel({PanelName::Spinner});
            return;
        case GameStates::Pause:
            DeactivateAllPanels();
            ActivatePanel({PanelName::Pause});
            return;
        case GameStates::AllComplete:
            DeactivateAllPanels();
            ActivatePanel({PanelName::AllLevelsCompleted, PanelName::Common});
            return;
    }
}

void UIManager::ActivatePanel(std::initializer_list<PanelName> pNames) {
    // The explicit vector selects the other overload; passing pNames on as it is would call this
    // function again without end.
    ActivatePanel(std::vector<PanelName>(pNames));
}

void UIManager::ActivatePanel(const std::vector<PanelName>& pNames) {
    for (PanelName name : pNames) {
        // A panel the scene left unset is skipped, and the remaining names are still shown.
        if (Panel* panel = GetPanel(name)) {
            Show(name, *panel);
        }
    }
}

void UIManager::DeactivateAllPanels() {
    for (const auto& [name, panel] : _dictPanel) {
        // Showing is judged by alpha, so a panel caught in the middle of its pop is hidden as
        // well. One without a canvas group counts as not showing and is left alone.
        if (panel && panel->IsShowing()) {
            Hide(*panel);
        }
    }
}

// Names are unique in the table, so the first match is the only one. A name that is not in it, as
// before Awake, gives nullptr.
Panel* UIManager::GetPanel(PanelName pName) const {
    for (const auto& [name, panel] : _dictPanel) {
        if (name == pName) {
            return panel.Get();
        }
    }
    return nullptr;
}

void UIManager::Show(PanelName name, Panel& panel) {
    Transform& transform = panel.transform();
    // A panel shown again mid-pop starts over from nothing, and no older scale tween may overwrite the new one.
    Tweens::KillTweensOf(transform);
    transform.SetLocalScale(Vector3::Zero());
    if (CanvasGroup* group = panel.canvasGroup.Get()) {
        group->alpha = 1.0f;
        // Input is on from the start of the pop, not only once the panel has reached full size.
        group->interactable = true;
        // The coin bar never catches touches meant for the scene or the panels below it.
        group->blocksRaycasts = name != PanelName::Common;
    }
    Tweens::Scale(transform, Vector3::One(), PopSeconds).SetUnscaledTime();
}

void UIManager::Hide(Panel& panel) {
    Transform& transform = panel.transform();
    // A pop still running would otherwise scale the hidden panel back up.
    Tweens::KillTweensOf(transform);
    transform.SetLocalScale(Vector3::Zero());
    if (CanvasGroup* group = panel.canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace rw

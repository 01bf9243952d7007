#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "flow/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/AllLevelsCompletedPanel.h"
#include "ui/CommonPanel.h"
#include "ui/GamePanel.h"
#include "ui/LevelCompletePanel.h"
#include "ui/LevelFailPanel.h"
#include "ui/MenuPanel.h"
#include "ui/Panel.h"
#include "ui/PanelName.h"
#include "ui/PausePanel.h"
#include "ui/SettingsPopup.h"
#include "progress/ShopPopup.h"
#include "progress/SpinnerPopup.h"

namespace rw {

// Knows the ten panels by name and, on every change of game state, hides the panels showing and shows the ones of
// the new state. Shown panels pop to full size on real time, so they also appear during a pause.
class UIManager : public Component {
public:
    Ref<MenuPanel> menuPanel;
    Ref<GamePanel> gamePanel;
    Ref<LevelCompletePanel> levelCompletePanel;
    Ref<LevelFailPanel> levelFailPanel;
    Ref<CommonPanel> commonPanel;
    Ref<SettingsPopup> settingsPopup;
    Ref<ShopPopup> shopPopup;
    Ref<SpinnerPopup> spinnerPopup;
    Ref<PausePanel> pausePanel;
    Ref<AllLevelsCompletedPanel> allLevelsCompletedPanel;

    // The handler of GameManager's state changes.
    void ActivatePanel(GameManager::GameStates gameState);
    // Shows the named panels, in the order given.
    void ActivatePanel(std::initializer_list<PanelName> pNames);
    void ActivatePanel(const std::vector<PanelName>& pNames);
    // Hides every registered panel that is showing.
    void DeactivateAllPanels();
    // The registered panel of that name; nullptr when the scene left it unset.
    Panel* GetPanel(PanelName pName) const;

    // Seconds a shown panel takes to pop to full size, on real time.
    static constexpr float PopSeconds = 0.1f;

protected:
    void Awake() override;

private:
    void Show(PanelName name, Panel& panel);
    static void Hide(Panel& panel);

    // In the order of the panel names, so hiding walks them the same way every time.
    std::vector<std::pair<PanelName, Ref<Panel>>> _dictPanel;
};

}  // namespace rw

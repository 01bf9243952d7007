/*
 * Turns level events and panel clicks into state changes: a handler calls SetGameState, which
 * stores the state and raises OnGameStateChanged, and the UI manager answers as a subscriber by
 * activating a panel. The subscriptions last from OnEnable to OnDisable, so the two lists must
 * stay in step. The menu requested in Start reaches the panels only if OnEnable has already
 * subscribed them.
 */
#include "flow/GameManager.h"

#include "flow/LevelManager.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflect.h"
#include "progress/ShopPopup.h"
#include "ui/GamePanel.h"
#include "ui/MenuPanel.h"
#include "ui/PausePanel.h"
#include "ui/UIManager.h"

namespace rw {

namespace {
using GameStates = GameManager::GameStates;
// Ties each state to its text name; a state added to the enum needs its own row here to get one.
const EnumRegistration<GameStates> g_gameStateNames{
    {GameStates::Menu, "Menu"},         {GameStates::Game, "Game"},       {GameStates::Complete, "Complete"},
    {GameStates::Fail, "Fail"},         {GameStates::Settings, "Settings"}, {GameStates::Shop, "Shop"},
    {GameStates::Spinner, "Spinner"},   {GameStates::Pause, "Pause"},     {GameStates::AllComplete, "AllComplete"},
};
}  // namespace

RW_REFLECT(GameManager) { Field("uiManager", &GameManager::uiManager).Heading("Managers"); }

// The state is stored before the event is raised, so a subscriber that reads GameState() meanwhile
// sees the new one.
void GameManager::SetGameState(GameStates state) {
    _gameState = state;
    OnGameStateChanged.Raise(state);
}

void GameManager::OnEnable() {
    // The cast selects the ActivatePanel signature that takes a GameStates, which matches the
    // event's argument.
    OnGameStateChanged.Subscribe<static_cast<void (UIManager::*)(GameStates)>(&UIManager::ActivatePanel)>(uiManager);
    LevelManager::OnLevelStart.Subscribe<&GameManager::LevelStarted>(this);
    LevelManager::OnLevelPreStart.Subscribe<&GameManager::LevelPreStart>(this);
    LevelManager::OnLevelComplete.Subscribe<&GameManager::LevelCompleted>(this);
    LevelManager::OnLevelFail.Subscribe<&GameManager::LevelFailed>(this);
    LevelManager::OnAllLevelsComplete.Subscribe<&GameManager::AllLevelsCompleted>(this);
    MenuPanel::OnShopButtonClicked.Subscribe<&GameManager::OnShopOpen>(this);
    ShopPopup::OnShopCloseButtonClicked.Subscribe<&GameManager::OnShopClose>(this);
    LevelManager::OnKeyCountReached.Subscribe<&GameManager::OnSpinnerOpen>(this);
    PausePanel::OnContinueClicked.Subscribe<&GameManager::OnGameContinue>(this);
    GamePanel::OnPauseClicked.Subscribe<&GameManager::OnPause>(this);
}

void GameManager::OnDisable() {
    // Names the same method, cast and target as in OnEnable; uiManager must therefore still be the
    // object that was subscribed.
    OnGameStateChanged.Unsubscribe<static_cast<void (UIManager::*)(GameStates)>(&UIManager::ActivatePanel)>(
        uiManager);
    LevelManager::OnLevelStart.Unsubscribe<&GameManager::LevelStarted>(this);
    LevelManager::OnLevelPreStart.Unsubscribe<&GameManager::LevelPreStart>(this);
    LevelManager::OnLevelComplete.Unsubscribe<&GameManager::LevelCompleted>(this);
    LevelManager::OnLevelFail.Unsubscribe<&GameManager::LevelFailed>(this);
    LevelManager::OnAllLevelsComplete.Unsubscribe<&GameManager::AllLevelsCompleted>(this);
    MenuPanel::OnShopButtonClicked.Unsubscribe<&GameManager::OnShopOpen>(this);
    ShopPopup::OnShopCloseButtonClicked.Unsubscribe<&GameManager::OnShopClose>(this);
    LevelManager::OnKeyCountReached.Unsubscribe<&GameManager::OnSpinnerOpen>(this);
    PausePanel::OnContinueClicked.Unsubscribe<&GameManager::OnGameContinue>(this);
    GamePanel::OnPauseClicked.Unsubscribe<&GameManager::OnPause>(this);
}

void GameManager::Start() {
    Time::targetFrameRate = TargetFrameRate;
    SetGameState(GameStates::Menu);
}

// Sets no state directly: LevelPreStart raises OnLevelPreStart, whose handler here sets Menu. If
// the spinner is due, OnKeyCountReached follows and the state ends as Spinner.
void GameManager::OnShopClose() { LevelManager::LevelPreStart(); }

}  // namespace rw

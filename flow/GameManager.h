#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace rw {

class UIManager;

// The one component that knows which screen is current. It turns the level events and a few panel buttons into
// state changes and announces each one; it never checks the current state and never refuses a change.
class GameManager : public Component {
public:
    enum class GameStates : int32_t {
        Menu = 0,
        Game = 1,
        Complete = 2,
        Fail = 3,
        Settings = 4,
        Shop = 5,
        Spinner = 6,
        Pause = 7,
        AllComplete = 8,
    };

    Ref<UIManager> uiManager;
    // Raised after every state change with the new state, even when it equals the old one.
    Event<GameStates> OnGameStateChanged{"GameManager.OnGameStateChanged"};

    GameStates GameState() const { return _gameState; }
    // Stores the state, then raises OnGameStateChanged.
    void SetGameState(GameStates state);

    static constexpr int32_t TargetFrameRate = 60;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void LevelStarted() { SetGameState(GameStates::Game); }
    void LevelPreStart() { SetGameState(GameStates::Menu); }
    void LevelCompleted() { SetGameState(GameStates::Complete); }
    void LevelFailed() { SetGameState(GameStates::Fail); }
    void AllLevelsCompleted() { SetGameState(GameStates::AllComplete); }
    void OnShopOpen() { SetGameState(GameStates::Shop); }
    void OnShopClose();
    void OnSpinnerOpen() { SetGameState(GameStates::Spinner); }
    void OnGameContinue() { SetGameState(GameStates::Game); }
    void OnPause() { SetGameState(GameStates::Pause); }

    GameStates _gameState = GameStates::Menu;
};

}  // namespace rw

#include "app/Autoplayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "app/TapTarget.h"
#include "flow/LevelManager.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UiInput.h"
#include "progress/SaveLoadSystem.h"
#include "ui/GamePanel.h"

namespace rw {

Autoplayer::Autoplayer(Scene& scene, std::unique_ptr<AutoplayPolicy> policy)
    : _scene(scene),
      _policy(std::move(policy)),
      _events(
          [this](std::string_view eventName, const std::optional<std::string>&) { OnEvent(std::string(eventName)); }) {}

std::string Autoplayer::Line(const LevelResult& result) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", result.seconds);
    return "level " + std::to_string(result.level) + ": " + std::string(OutcomeText(result.outcome)) + ", " + seconds +
           " s, " + std::to_string(result.coins) + " coins";
}

std::string_view Autoplayer::OutcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Complete:
            return "complete";
        case Outcome::AllComplete:
            return "all complete";
        case Outcome::Fail:
            return "fail";
    }
    return "?";
}

std::string Autoplayer::StuckLine(int32_t level, int64_t seconds) {
    return "level " + std::to_string(level) + ": stuck, no result after " + std::to_string(seconds) + " s";
}

int32_t Autoplayer::CurrentLevel() const {
    if (_running) {
        return _running->level;
    }
    return SavedLevel();
}

int32_t Autoplayer::SavedLevel() {
    return SaveLoadSystem::Instance ? SaveLoadSystem::Instance->GetLevel() : 0;
}

void Autoplayer::OnEvent(const std::string& eventName) {
    if (eventName == "LevelManager.OnLevelStart") {
        LevelResult started;
        started.level = SavedLevel();
        // Kept as the start time until the level ends.
        started.seconds = Time::time;
        _running = started;
        return;
    }
    constexpr std::array<std::pair<std::string_view, Outcome>, 3> Endings{{
        {"LevelManager.OnLevelComplete", Outcome::Complete},
        {"LevelManager.OnAllLevelsComplete", Outcome::AllComplete},
        {"LevelManager.OnLevelFail", Outcome::Fail},
    }};
    const auto ending = std::ranges::find(Endings, eventName, &std::pair<std::string_view, Outcome>::first);
    if (ending == Endings.end() || !_running) {
        return;
    }
    LevelResult finished = *_running;
    _running.reset();
    finished.outcome = ending->second;
    finished.seconds = Time::time - finished.seconds;
    // Read before the level manager's own handlers clear the count for the next level.
    finished.coins = LevelManager::collectedCoin;
    _results.push_back(finished);
    if (onLevelResult) {
        onLevelResult(finished);
    }
}

void Autoplayer::Tick() {
    ++_framesSincePress;
    const GameManager* gameManager = _scene.FindObjectOfType<GameManager>();
    if (gameManager == nullptr) {
        return;
    }
    const GameManager::GameStates state = gameManager->GameState();
    if (state != _lastState) {
        _lastState = state;
        _framesInState = 0;
    }
    ++_framesInState;
    if (state == GameManager::GameStates::Game) {
        if (_framesSincePress >= PressGapFrames) {
            PressColour(_policy->Choose(_scene));
        }
        return;
    }
    // Act once the screen has settled, then again every so often in case the first tap fell on nothing.
    if (drivesMenus && _framesInState % SettleFrames == 0) {
        ActOnScreen(state);
    }
}

void Autoplayer::ActOnScreen(GameManager::GameStates state) {
    switch (state) {
        case GameManager::GameStates::Menu:
            if (!TapIfPresent("MenuPanel.tapToPlayButton")) {
                LevelManager::LevelStart();
            }
            return;
        case GameManager::GameStates::Complete:
            if (!TapIfPresent("LevelCompletePanel.tapToContinueButton")) {
                LevelManager::LevelPreStart();
            }
            return;
        case GameManager::GameStates::Fail:
            if (!TapIfPresent("LevelFailPanel.retryButton")) {
                LevelManager::LevelRestart();
            }
            return;
        case GameManager::GameStates::Spinner:
            // The prize is taken and driven; while the strip still spins the button is hidden and the tap falls on
            // nothing, so it is simply tried again a little later.
            TapIfPresent("SpinnerPopup.buttonUse");
            return;
        default:
            return;
    }
}

void Autoplayer::PressColour(AutoplayPolicy::Press press) {
    switch (press) {
        case AutoplayPolicy::Press::None:
            return;
        case AutoplayPolicy::Press::Red:
            if (!TapIfPresent("GamePanel.redButton")) {
                GamePanel::OnRedButtonClicked.Raise();
            }
            break;
        case AutoplayPolicy::Press::Yellow:
            if (!TapIfPresent("GamePanel.yellowButton")) {
                GamePanel::OnYellowButtonClicked.Raise();
            }
            break;
        case AutoplayPolicy::Press::Blue:
            if (!TapIfPresent("GamePanel.blueButton")) {
                GamePanel::OnBlueButtonClicked.Raise();
            }
            break;
    }
    _framesSincePress = 0;
}

bool Autoplayer::TapIfPresent(const char* target) {
    const std::optional<TapTarget> tap = TapTarget::Parse(target);
    std::string error;
    Object* widget = tap ? tap->Resolve(_scene, error) : nullptr;
    if (widget == nullptr) {
        return false;
    }
    // A target by name is an object; its transform stands for it.
    if (auto* object = dynamic_cast<SceneObject*>(widget)) {
        widget = &object->transform();
    }
    if (auto* component = dynamic_cast<Component*>(widget)) {
        _scene.System<UiInput>().Tap(*component);
    }
    return true;
}

}  // namespace rw

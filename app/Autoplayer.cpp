/*
 * Plays the game through its own buttons and records how each level ends. Tick reads the game
 * state each time: during a level it presses the colour the policy chooses, and on other screens
 * it lets an errand go first and otherwise taps the button that leads on. Separately, level events
 * open and close the running result, which is stored and handed to onLevelResult. Both kinds of
 * press end in Tap, which reports whether the intended button was really reached.
 */
#include "app/Autoplayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "app/TapTarget.h"
#include "flow/LevelManager.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "progress/SaveLoadSystem.h"

namespace rw {

Autoplayer::Autoplayer(Scene& scene, std::unique_ptr<AutoplayPolicy> policy)
    : _scene(scene),
      _policy(std::move(policy)),
      _events(
          [this](std::string_view eventName, const std::optional<std::string>&) { OnEvent(std::string(eventName)); }) {}

// A result reads, for example, "level 3: complete, 27.50 s, 12 coins".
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
    // The running level keeps the number it started with, even if the saved level changes before
    // its end is reported.
    if (_running) {
        return _running->level;
    }
    return SavedLevel();
}

int32_t Autoplayer::SavedLevel() {
    // Yields 0 while there is no save system.
    return SaveLoadSystem::Instance ? SaveLoadSystem::Instance->GetLevel() : 0;
}

void Autoplayer::OnEvent(const std::string& eventName) {
    if (eventName == "LevelManager.OnLevelStart") {
        LevelResult started;
        started.level = SavedLevel();
        // Kept as the start time until the level ends.
        started.seconds = Time::time;
        // A start that arrives while a level is still running replaces it, and the earlier one
        // leaves no result.
        _running = started;
        return;
    }
    constexpr std::array<std::pair<std::string_view, Outcome>, 3> Endings{{
        {"LevelManager.OnLevelComplete", Outcome::Complete},
        {"LevelManager.OnAllLevelsComplete", Outcome::AllComplete},
        {"LevelManager.OnLevelFail", Outcome::Fail},
    }};
    const auto ending = std::find_if(Endings.begin(), Endings.end(),
                                     [eventName](const auto& entry) { return entry.first == eventName; });
    // An ending without a start before it is ignored, as are events of other kinds.
    if (ending == Endings.end() || !_running) {
        return;
    }
    LevelResult finished = *_running;
    // Cleared before the result is passed on, so a second ending event for the same level adds
    // nothing.
    _running.reset();
    finished.outcome = ending->second;
    // Until now the field held the start time: a level begun at 12.5 and ended at 40.0 gives 27.5.
    finished.seconds = Time::time - finished.seconds;
    // Read before the level manager's own handlers clear the count for the next level.
    finished.coins = LevelManager::collectedCoin;
    _results.push_back(finished);
    if (onLevelResult) {
        onLevelResult(finished);
    }
}

void Autoplayer::Tick() {
    // Counted on every tick, whatever the screen, so time spent in menus also counts towards the
    // gap before the next colour press.
    ++_framesSincePress;
    const GameManager* gameManager = _scene.FindObjectOfType<GameManager>();
    if (gameManager == nullptr) {
        return;
    }
    const GameManager::GameStates state = gameManager->GameState();
    if (state != _lastState) {
        _lastState = state;
        _framesInState = 0;
        // A new state may report being stuck again, even if the same screen did so on an earlier
        // visit.
        _stuckOn.clear();
    }
    // The first tick in a state counts as 1, so the earliest menu action comes on tick
    // SettleFrames, then on each multiple of it.
    ++_framesInState;
    if (state == GameManager::GameStates::Game) {
        // The policy is asked only once the gap has passed, so no choice is made and then thrown
        // away in between.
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
    if (errands) {
        // The second argument is true just for the first action of a visit, which is when the
        // errands reset their counters.
        const AutoplayErrands::Step step = errands->Next(state, _framesInState == SettleFrames);
        // An errand whose button is not there (a paint already bought) is simply not run.
        std::string why;
        // A wait or a successful errand ends this turn. A failed tap falls through, so the usual
        // way on is tried in the same call.
        if (step.wait || (step.target != nullptr && Tap(step.target, why))) {
            return;
        }
    }
    constexpr std::array<std::pair<GameManager::GameStates, const char*>, 5> Ways{{
        {GameManager::GameStates::Menu, "MenuPanel.tapToPlayButton"},
        {GameManager::GameStates::Complete, "LevelCompletePanel.tapToContinueButton"},
        {GameManager::GameStates::AllComplete, "AllLevelsCompletedPanel.tapToContinueButton"},
        {GameManager::GameStates::Fail, "LevelFailPanel.tapToRestartButton"},
        {GameManager::GameStates::Spinner, "SpinnerPopup.buttonUse"},
    }};
    const auto way =
        std::find_if(Ways.begin(), Ways.end(), [state](const auto& entry) { return entry.first == state; });
    // The shop has no entry in the table, so only an errand can act there.
    if (way == Ways.end()) {
        return;
    }
    std::string why;
    if (Tap(way->second, why)) {
        _stuckOn.clear();
        return;
    }
    // While the strip still spins the prize's button is hidden: not stuck, just early.
    if (state == GameManager::GameStates::Spinner) {
        return;
    }
    // Tried again every so often (a screen may still be on its way), but reported once per screen.
    if (!_stuckOn.empty()) {
        return;
    }
    // Remembering the text silences repeats; it is cleared by a successful tap or a change of
    // state.
    _stuckOn = EnumNames::NameOf(state).value_or("?") + ": " + way->second + ": " + why;
    Log::Warning("Autoplayer: stuck on " + _stuckOn);
}

void Autoplayer::PressColour(AutoplayPolicy::Press press) {
    constexpr std::array<const char*, 4> Buttons{nullptr, "GamePanel.redButton", "GamePanel.yellowButton",
                                                 "GamePanel.blueButton"};
    // The enum's value is the index, so the table must keep the order None, Red, Yellow, Blue.
    const char* button = Buttons[static_cast<size_t>(press)];
    // Choosing None leaves the frame count alone, so the policy is asked again on the next tick.
    if (button == nullptr) {
        return;
    }
    // A press that does not reach its button is lost, as a player's would be; the level then shows why.
    std::string why;
    Tap(button, why);
    // The gap restarts even when the tap failed, so a blocked button is not tried on every tick.
    _framesSincePress = 0;
}

bool Autoplayer::Tap(const char* target, std::string& why) {
    const std::optional<TapTarget> tap = TapTarget::Parse(target);
    Object* widget = tap ? tap->Resolve(_scene, why) : nullptr;
    const auto* button = dynamic_cast<const Button*>(widget);
    if (button == nullptr) {
        // The cast gives null for a missing widget too; only a widget that was found gets this
        // reason, so the one from Resolve is kept.
        if (widget != nullptr) {
            why = "it is not a button";
        }
        return false;
    }
    // The tap goes through the UI, which returns what it reached; anything but the intended button
    // counts as a failure.
    if (_scene.System<UiInput>().Tap(*button).Get() != button) {
        why = "no tap reaches it (hidden, covered or not interactable)";
        return false;
    }
    return true;
}

}  // namespace rw

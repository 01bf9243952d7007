#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayErrands.h"
#include "app/AutoplayPolicy.h"
#include "app/EventWatch.h"
#include "flow/GameManager.h"

namespace rw {

class Scene;

// Plays the game through its own buttons. Call Tick after every frame: on the menu it taps play, on the result
// panels it taps on, on the spinner it takes the prize with Use once it shows, and during a level it asks its policy
// which colour to press and presses that button. It notes each level it saw end, with the game seconds it took and the
// coins picked up.
//
// It only taps, as a player would, and never stands in for a button by calling what the button would: a screen
// whose button is missing, hidden or covered keeps it there, stuck, which stuckOn() and one warning in the log name,
// so a broken screen shows instead of being stepped over.
class Autoplayer {
public:
    // How a level the autoplayer played ended.
    enum class Outcome : int32_t { Complete = 0, AllComplete = 1, Fail = 2 };

    struct LevelResult {
        int32_t level = 0;
        Outcome outcome = Outcome::Complete;
        double seconds = 0.0;
        int32_t coins = 0;
    };

    Autoplayer(Scene& scene, std::unique_ptr<AutoplayPolicy> policy);
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Off in scenarios, which tap the menus themselves: the autoplayer then only presses colours.
    bool drivesMenus = true;
    // Set, it also shops, takes the spinner's prize either way and watches rewarded videos between levels.
    std::optional<AutoplayErrands> errands;
    // Told of every level result as it happens (the program prints it).
    std::function<void(const LevelResult&)> onLevelResult;

    void Tick();
    const std::vector<LevelResult>& results() const { return _results; }
    // The level being played, or between levels the saved one the menu starts next; 0 before the game has a save
    // store.
    int32_t CurrentLevel() const;
    // Frames a screen is left alone before the autoplayer acts on it, as a player would wait for it to appear.
    static constexpr int32_t SettleFrames = 30;
    // Frames between two colour presses, so a policy that keeps asking does not toggle a mechanism every frame.
    static constexpr int32_t PressGapFrames = 30;

    // "level 3: complete, 41.25 s, 12 coins"
    static std::string Line(const LevelResult& result);
    // "complete", "all complete" or "fail", as the result line says it.
    static std::string_view OutcomeText(Outcome outcome);
    // "level 3: stuck, no result after 300 s"
    static std::string StuckLine(int32_t level, int64_t seconds);
    // The screen it cannot leave and why ("Complete: LevelCompletePanel.tapToContinueButton: no tap reaches it");
    // empty while the screen showing could be left, or is one it waits on.
    const std::string& stuckOn() const { return _stuckOn; }

private:
    static int32_t SavedLevel();
    void OnEvent(const std::string& eventName);
    void ActOnScreen(GameManager::GameStates state);
    void PressColour(AutoplayPolicy::Press press);
    // Taps the button the target names through the scene's input, as a finger on its centre. False, with why in
    // `why`, when the scene has no such button or the tap clicked nothing or something else.
    bool Tap(const char* target, std::string& why);

    Scene& _scene;
    std::unique_ptr<AutoplayPolicy> _policy;
    std::vector<LevelResult> _results;
    std::optional<LevelResult> _running;
    std::optional<GameManager::GameStates> _lastState;
    int32_t _framesInState = 0;
    int32_t _framesSincePress = PressGapFrames;
    std::string _stuckOn;
    ScopedEventWatch _events;
};

}  // namespace rw

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace rw {

// The keyboard as the game sees it: the few keys the game answers to. The window's event pump turns key events
// into Press calls and scenarios press them by name, so both reach the same observers; features that react to
// keys add an observer, and components that poll once a frame ask WentDown (or Input::GetKeyDown).
//
// One per scene: `scene.System<KeyInput>()`.
class KeyInput final : public SceneSystem {
public:
    enum class Key : int32_t {
        Space = 0,
        Enter = 1,
        Digit1 = 2,
        Digit2 = 3,
        Digit3 = 4,
        R = 5,
        Y = 6,
        B = 7,
        Escape = 8,
        Tab = 9,
        F = 10,
    };
    static constexpr size_t KeyCount = 11;
    using Observer = std::function<void(Key)>;

    // "Space", "Enter", "1", "2", "3", "R", "Y", "B", "Escape", "Tab", "F"; nothing for any other name.
    static std::optional<Key> FromName(std::string_view name);
    static std::string_view Name(Key key);
    // Every accepted name, comma separated: for messages about a key that is not one.
    static std::string_view AcceptedNames();

    // Records the press and tells every observer, in the order they were added.
    void Press(Key key);
    // Returns a token for RemoveObserver.
    uint64_t AddObserver(Observer observer);
    void RemoveObserver(uint64_t token);
    // Every press so far, oldest first.
    const std::vector<Key>& presses() const { return _presses; }

    // Whether the key was pressed for the frame being run. Presses come between frames (events are pumped, and
    // scenario steps run, before a frame is stepped), so a press belongs to the frame after it.
    bool WentDown(Key key) const;

private:
    std::vector<Key> _presses;
    std::vector<std::pair<uint64_t, Observer>> _observers;
    uint64_t _nextToken = 1;
    // For each key, the frame its last press belongs to; -1 before any.
    std::vector<int64_t> _pressFrames = std::vector<int64_t>(KeyCount, -1);
};

}  // namespace rw

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace rw {

// The keyboard as the game sees it: the few keys the game answers to. The window turns key events into Press
// calls and scenarios press them by name; features that react to keys add an observer or read `presses()`.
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
    using Observer = std::function<void(Key)>;

    // "Space", "Enter", "1", "2", "3", "R", "Y", "B", "Escape", "Tab", "F"; nothing for any other name.
    static std::optional<Key> FromName(std::string_view name);
    static std::string_view Name(Key key);
    // Every accepted name, comma separated: for messages about a key that is not one.
    static std::string_view AcceptedNames();

    // Records the press and tells every observer, in the order they were added.
    void Press(Key key);
    void AddObserver(Observer observer) { _observers.push_back(std::move(observer)); }
    // Every press so far, oldest first.
    const std::vector<Key>& presses() const { return _presses; }

private:
    std::vector<Key> _presses;
    std::vector<Observer> _observers;
};

}  // namespace rw

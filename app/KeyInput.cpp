/*
 * Translates between keys and their names through one table, and hands each key press to the
 * observers.
 */
#include "app/KeyInput.h"

#include <array>
#include <utility>

namespace rw {

namespace {

constexpr std::array<std::pair<KeyInput::Key, std::string_view>, 11> KeyNames{{
    {KeyInput::Key::Space, "Space"},
    {KeyInput::Key::Enter, "Enter"},
    {KeyInput::Key::Digit1, "1"},
    {KeyInput::Key::Digit2, "2"},
    {KeyInput::Key::Digit3, "3"},
    {KeyInput::Key::R, "R"},
    {KeyInput::Key::Y, "Y"},
    {KeyInput::Key::B, "B"},
    {KeyInput::Key::Escape, "Escape"},
    {KeyInput::Key::Tab, "Tab"},
    {KeyInput::Key::F, "F"},
}};

}  // namespace

// The match is exact and case-sensitive: "R" gives a key, "r" gives nothing.
std::optional<KeyInput::Key> KeyInput::FromName(std::string_view name) {
    for (const auto& [key, keyName] : KeyNames) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

std::string_view KeyInput::Name(Key key) {
    for (const auto& [entry, keyName] : KeyNames) {
        if (entry == key) {
            return keyName;
        }
    }
    return "?";
}

std::string_view KeyInput::AcceptedNames() {
    // Written out by hand, so a key added to KeyNames has to be added here too.
    return "Space, Enter, 1, 2, 3, R, Y, B, Escape, Tab, F";
}

void KeyInput::Press(Key key) {
    // Recorded before the observers run, so one that reads presses() already finds this key there.
    _presses.push_back(key);
    // A snapshot, so an observer that adds another does not disturb this press.
    const std::vector<Observer> observers = _observers;
    for (const Observer& observer : observers) {
        observer(key);
    }
}

}  // namespace rw

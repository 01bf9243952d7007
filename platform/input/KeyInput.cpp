/*
 * Records key presses and serves them in two ways: observers are told at once inside Press, while
 * WentDown polls a frame stamp that Press leaves for the next frame. The name functions translate
 * between keys and the texts of one table.
 */
#include "platform/input/KeyInput.h"

#include <array>

#include "platform/core/Time.h"

namespace rw {

namespace {

// A new key needs a row here, an enum value, a larger KeyCount and a place in AcceptedNames. With
// KeyCount raised but no row, the last entry would be Space with an empty name.
constexpr std::array<std::pair<KeyInput::Key, std::string_view>, KeyInput::KeyCount> KeyNames{{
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

// The match is exact and case-sensitive: "space" finds nothing.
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
    return "Space, Enter, 1, 2, 3, R, Y, B, Escape, Tab, F";
}

void KeyInput::Press(Key key) {
    _presses.push_back(key);
    const auto index = static_cast<size_t>(key);
    // A negative key casts to a huge index, so this one comparison covers both ends.
    if (index < _pressFrames.size()) {
        // With frameCount at 41 the stamp is 42. Two presses before that frame leave the same
        // stamp, so WentDown shows one where observers heard two.
        _pressFrames[index] = Time::frameCount + 1;
    }
    // A snapshot, so an observer that adds or removes another does not disturb this press.
    const auto observers = _observers;
    for (const auto& [token, observer] : observers) {
        observer(key);
    }
}

uint64_t KeyInput::AddObserver(Observer observer) {
    const uint64_t token = _nextToken++;
    _observers.emplace_back(token, std::move(observer));
    return token;
}

void KeyInput::RemoveObserver(uint64_t token) {
    std::erase_if(_observers, [token](const auto& entry) { return entry.first == token; });
}

bool KeyInput::WentDown(Key key) const {
    const auto index = static_cast<size_t>(key);
    return index < _pressFrames.size() && _pressFrames[index] == Time::frameCount;
}

}  // namespace rw

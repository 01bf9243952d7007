#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/input/KeyInput.h"
#include "platform/math/Vector2.h"

union SDL_Event;

namespace rw {

class Scene;

// Turns the window's SDL events into the game's input, between frames:
// - the left mouse button and touches become one pointer (Input::PointerDown/Move/Up), positions converted from
//   SDL's top-left points (touch: fractions of the window) to the UI's bottom-left pixels with Screen::dpiScale.
//   The first finger down owns the pointer until it lifts; mouse events SDL makes up from touches (and touches
//   made up from the mouse) are dropped, so a tap never presses twice;
// - the keys of KeyInput become presses (key repeat is ignored; the keypad's Enter and digits count as the main
//   ones, and the digits also go by their place on the keyboard, for layouts that put symbols there);
// - a changed window size calls onResize (the window's SyncScreen); a lost focus cancels the press;
// - closing the window or SDL's quit (Ctrl+C in a terminal) ends the run: Pump returns false from then on.
//
// Needs SDL's video (the window) for Pump; Handle works on any event built by hand, which is how it is tested.
class SdlEventPump {
public:
    explicit SdlEventPump(Scene& scene) : _scene(scene) {}

    // The window's SyncScreen; called on every size change before the pointer sees a new position.
    std::function<void()> onResize;

    // Handles every pending event; false once the player asked to quit.
    bool Pump();
    void Handle(const SDL_Event& event);
    bool quitRequested() const { return _quit; }

    // The key a key event stands for, from its key code and its scancode; nothing for keys the game ignores.
    static std::optional<KeyInput::Key> Translate(int32_t keyCode, int32_t scanCode);
    // SDL's window points (top-left origin) to screen pixels (bottom-left origin).
    static Vector2 FromWindowPoints(float x, float y);
    // A touch's position as fractions of the window (top-left origin) to screen pixels (bottom-left origin).
    static Vector2 FromTouchFractions(float x, float y);

private:
    void HandleWindowEvent(const SDL_Event& event);
    void Down(const Vector2& position);
    void Up(const Vector2& position);
    void Cancel();

    Scene& _scene;
    bool _quit = false;
    bool _mouseDown = false;
    // The finger that holds the pointer.
    std::optional<int64_t> _finger;
};

}  // namespace rw

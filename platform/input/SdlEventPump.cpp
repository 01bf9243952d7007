/*
 * Drains SDL's queue and passes each event through Handle to the scene's Input or KeyInput. Mouse
 * and touch share one pointer: _mouseDown and _finger record which of them holds it, and a press
 * from the other is ignored until it is released. A release is forwarded only for the holder, so
 * it always follows a press that was forwarded. Cancel clears both, which also makes the late
 * release of a cancelled press fall away.
 */
#include "platform/input/SdlEventPump.h"

#include <SDL.h>

#include <array>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"

namespace rw {

namespace {

using Key = KeyInput::Key;

constexpr std::array<std::pair<SDL_Keycode, Key>, 16> KeyCodes{{
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_RETURN2, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_1, Key::Digit1},
    {SDLK_2, Key::Digit2},
    {SDLK_3, Key::Digit3},
    {SDLK_KP_1, Key::Digit1},
    {SDLK_KP_2, Key::Digit2},
    {SDLK_KP_3, Key::Digit3},
    {SDLK_r, Key::R},
    {SDLK_y, Key::Y},
    {SDLK_b, Key::B},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_TAB, Key::Tab},
    {SDLK_f, Key::F},
}};

// The top-row digits by their place, whatever the layout prints on them.
constexpr std::array<std::pair<SDL_Scancode, Key>, 3> DigitScancodes{{
    {SDL_SCANCODE_1, Key::Digit1},
    {SDL_SCANCODE_2, Key::Digit2},
    {SDL_SCANCODE_3, Key::Digit3},
}};

}  // namespace

// The key code goes first, so what the layout prints decides. Only when no row matches does the
// place count: on a layout whose 1 key gives an ampersand, the code is not in KeyCodes, and
// SDL_SCANCODE_1 still yields Digit1.
std::optional<KeyInput::Key> SdlEventPump::Translate(int32_t keyCode, int32_t scanCode) {
    for (const auto& [code, key] : KeyCodes) {
        if (code == keyCode) {
            return key;
        }
    }
    for (const auto& [code, key] : DigitScancodes) {
        if (code == scanCode) {
            return key;
        }
    }
    return std::nullopt;
}

Vector2 SdlEventPump::FromWindowPoints(float x, float y) {
    const float scale = Screen::dpiScale();
    // The scale applies before the flip, since the height is already in pixels. With scale 2 and
    // height 1200, the point (100, 50) becomes (200, 1100).
    return {x * scale, static_cast<float>(Screen::height()) - y * scale};
}

Vector2 SdlEventPump::FromTouchFractions(float x, float y) {
    // Fractions times the pixel size are pixels already, so dpiScale has no part here. On an 800
    // by 600 screen, (0.25, 0.1) becomes (200, 540).
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

bool SdlEventPump::Pump() {
    SDL_Event event;
    // A quit does not end the loop; events queued behind it are still handled.
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    return !_quit;
}

void SdlEventPump::Down(const Vector2& position) {
    _scene.System<Input>().PointerDown(position);
}

void SdlEventPump::Up(const Vector2& position) {
    _scene.System<Input>().PointerUp(position);
}

void SdlEventPump::Cancel() {
    // Input hears of a cancel only when a press is being held.
    if (_mouseDown || _finger) {
        _scene.System<Input>().PointerCancel();
    }
    _mouseDown = false;
    _finger.reset();
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            return;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            return;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                if (std::optional<Key> key = Translate(event.key.keysym.sym, event.key.keysym.scancode)) {
                    _scene.System<KeyInput>().Press(*key);
                }
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
            // SDL_TOUCH_MOUSEID marks mouse events that SDL made from a touch; the finger cases
            // handle that touch themselves.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _finger) {
                return;
            }
            _mouseDown = true;
            Down(FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return;
        case SDL_MOUSEMOTION:
            // No button needs to be held: plain movement is forwarded too, so the UI can follow
            // the pointer between presses.
            if (event.motion.which == SDL_TOUCH_MOUSEID || _finger) {
                return;
            }
            _scene.System<Input>().PointerMove(
                FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            // _mouseDown is false after Cancel or when the press was ignored, and then the release
            // must not reach Input.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) {
                return;
            }
            _mouseDown = false;
            Up(FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return;
        case SDL_FINGERDOWN:
            // A second finger is ignored while the first one holds the pointer.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || _finger || _mouseDown) {
                return;
            }
            _finger = event.tfinger.fingerId;
            Down(FromTouchFractions(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            // An empty _finger equals no id, so this also drops motion when no finger holds the
            // pointer.
            if (_finger != event.tfinger.fingerId || event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return;
            }
            _scene.System<Input>().PointerMove(FromTouchFractions(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERUP:
            if (_finger != event.tfinger.fingerId || event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return;
            }
            // Let go before Up, because Up can run click observers, and they should find the
            // pointer already free.
            _finger.reset();
            Up(FromTouchFractions(event.tfinger.x, event.tfinger.y));
            return;
        default:
            return;
    }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Calling an empty std::function throws, and onResize may be left unset.
            if (onResize) {
                onResize();
            }
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The release may go to another window and never arrive here, which would leave the
            // pointer held.
            Cancel();
            return;
        default:
            return;
    }
}

}  // namespace rw

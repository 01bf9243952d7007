#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/input/KeyInput.h"
#include "ui/PanelName.h"

namespace rw {

class Button;
class Scene;

// The keyboard's way through the game's screens: Space or Enter presses the big button of the panel showing (tap
// to play on the menu, continue on the pause panel, the main button of a result panel, Use on the spinner's prize),
// 1/2/3 and R/Y/B press the red, yellow and blue buttons, Escape pauses a level and continues a paused one, and
// closes the shop. Tab and F press nothing here;
// they reach only KeyInput's observers and Input.
//
// A key presses its button through Input::Tap, like a finger on the button's centre, and only when that point
// shows the button: a hidden, covered or not interactable button is not pressed, and nothing lying where it would
// be is pressed in its place. Keys from the window and from scenarios both come through KeyInput, so they act the
// same. One per scene (`scene.System<KeyShortcuts>()`); it listens from creation on.
class KeyShortcuts final : public SceneSystem {
public:
    // A button by the panel it belongs to: the panel that must be showing and the button as a tap target
    // ("MenuPanel.tapToPlayButton").
    struct PanelButton {
        PanelName panel;
        const char* button;
    };
    struct Binding {
        KeyInput::Key key;
        PanelButton target;
    };

    // Every key's buttons, in the order they are tried: the first whose panel is showing gets the press.
    static std::span<const Binding> Bindings();

    explicit KeyShortcuts(Scene& scene);
    ~KeyShortcuts() override;
    KeyShortcuts(const KeyShortcuts&) = delete;
    KeyShortcuts& operator=(const KeyShortcuts&) = delete;

    // What the key pressed; empty when its panels are not showing or the button could not take the press.
    Ref<Button> Press(KeyInput::Key key);

private:
    bool IsShowing(PanelName panel) const;
    // The button the target names, when a tap on its centre would reach it.
    Button* Reachable(const char* target) const;

    Scene& _scene;
    uint64_t _observer = 0;
};

}  // namespace rw

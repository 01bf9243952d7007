#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Vector2.h"

namespace rw {

class Button;
class Component;
class Graphic;
class Scene;

// The pointer as the UI sees it: mouse and touch as one pointer, positions in screen pixels with the origin at the
// bottom left (the window turns its events into these calls; headless runs and scenarios call them directly).
//
// A press goes to the button that the topmost touch-catching graphic under it belongs to (the graphic's own object
// or the nearest one above with an enabled Button). The button shows its pressed look while the pointer stays over
// it; the release clicks it when it lands on the same button and the button is still interactable. A press on a
// non-interactable button is swallowed: nothing happens, and nothing below gets it either.
//
// One per scene: `scene.System<UiInput>()`.
class UiInput final : public SceneSystem {
public:
    explicit UiInput(Scene& scene) : _scene(scene) {}

    void PointerDown(const Vector2& screenPosition);
    void PointerMove(const Vector2& screenPosition);
    // Returns the button clicked by this release; empty when none was.
    Ref<Button> PointerUp(const Vector2& screenPosition);
    // The press ends without a click (the window lost focus, a touch was taken by the system).
    void PointerCancel();

    // Press and release at one point, in one call.
    Ref<Button> TapAt(const Vector2& screenPosition);
    // Press and release at the centre of the screen rectangle of the widget's object, through the same path as a
    // player's tap: a hidden, covered or non-interactable widget is not clicked, and a widget collapsed to nothing
    // passes the tap to whatever lies at that point. Returns the button clicked, if any; empty when the object has
    // no RectTransform.
    Ref<Button> Tap(const Component& widget);

    // Whether the pointer's last known position (pressed or not) is over a graphic that catches touches. False
    // before the first pointer event. Gameplay that reacts to taps on the 3D scene asks this first.
    bool IsPointerOverUi() const;
    bool IsPointerOverUi(const Vector2& screenPosition) const;

    bool isPointerDown() const { return _down; }
    Vector2 pointerPosition() const { return _position; }
    // The button holding the current press; nullptr when there is none.
    Button* pressedButton() const { return _pressed.Get(); }

    // The topmost graphic catching touches at the point (see UiRaycaster).
    Graphic* Raycast(const Vector2& screenPosition) const;
    // The button a press at the point would go to, interactable or not.
    Button* ButtonAt(const Vector2& screenPosition) const;

private:
    void EndPress();

    Scene& _scene;
    Vector2 _position{0.0f, 0.0f};
    bool _hasPosition = false;
    bool _down = false;
    Ref<Button> _pressed;
};

}  // namespace rw

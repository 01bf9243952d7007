/*
 * Turns pointer events into button presses and clicks. A press remembers the interactable button
 * under it, moves refresh only that button's look, and a release clicks it if the hit test finds
 * the same button again. EndPress is the one way out of a press, shared by release, cancel and a
 * new press.
 */
#include "platform/ui/UiInput.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycaster.h"

namespace rw {

Graphic* UiInput::Raycast(const Vector2& screenPosition) const {
    return UiRaycaster::Raycast(_scene, screenPosition);
}

Button* UiInput::ButtonAt(const Vector2& screenPosition) const {
    const Graphic* hit = Raycast(screenPosition);
    if (hit == nullptr) {
        return nullptr;
    }
    // Starts at the hit object itself and skips disabled buttons, so a disabled inner button
    // leaves the press to an enabled one further up.
    for (const SceneObject* object = &hit->gameObject(); object != nullptr; object = object->parent()) {
        for (Button* button : object->GetComponents<Button>()) {
            if (button->isActiveAndEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

void UiInput::EndPress() {
    if (Button* button = _pressed.Get()) {
        button->_pressedLook = false;
    }
    _pressed.Reset();
    _down = false;
}

void UiInput::PointerDown(const Vector2& screenPosition) {
    // A second press without a release in between first drops the old one; otherwise the earlier
    // button would keep its pressed look.
    EndPress();
    _position = screenPosition;
    _hasPosition = true;
    _down = true;
    Button* button = ButtonAt(screenPosition);
    if (button == nullptr || !button->IsInteractable()) {
        return;
    }
    _pressed = button;
    button->_pressedLook = true;
}

void UiInput::PointerMove(const Vector2& screenPosition) {
    _position = screenPosition;
    _hasPosition = true;
    if (Button* button = _pressed.Get()) {
        button->_pressedLook = ButtonAt(screenPosition) == button;
    }
}

Ref<Button> UiInput::PointerUp(const Vector2& screenPosition) {
    _position = screenPosition;
    _hasPosition = true;
    // Read before EndPress, which clears _pressed; the click test below still needs the button.
    Button* pressed = _pressed.Get();
    EndPress();
    if (pressed == nullptr || ButtonAt(screenPosition) != pressed || !pressed->IsInteractable()) {
        return {};
    }
    // Taken before the handlers run, as one of them may destroy the button. The press has already
    // ended here, so a handler that calls back into this object finds none held.
    Ref<Button> clicked(pressed);
    pressed->onClick.Invoke();
    return clicked;
}

void UiInput::PointerCancel() {
    EndPress();
}

Ref<Button> UiInput::TapAt(const Vector2& screenPosition) {
    PointerDown(screenPosition);
    return PointerUp(screenPosition);
}

Ref<Button> UiInput::Tap(const Component& widget) {
    const RectTransform* rectTransform = widget.gameObject().GetComponent<RectTransform>();
    if (rectTransform == nullptr) {
        return {};
    }
    return TapAt(rectTransform->ScreenRect().Center());
}

bool UiInput::IsPointerOverUi() const {
    return _hasPosition && IsPointerOverUi(_position);
}

bool UiInput::IsPointerOverUi(const Vector2& screenPosition) const {
    return Raycast(screenPosition) != nullptr;
}

}  // namespace rw

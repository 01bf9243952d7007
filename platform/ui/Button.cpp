/*
 * Works out a button's state and tint on demand: TintColor asks CurrentState, which asks
 * IsInteractable, so a changed field or canvas group shows at the next call. The press itself is
 * the one thing remembered, in a flag that OnDisable clears.
 */
#include "platform/ui/Button.h"

#include "platform/core/EnumNames.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/CanvasGroup.h"

namespace rw {

RW_REFLECT(Button) {
    Field("interactable", &Button::interactable);
    Field("targetGraphic", &Button::targetGraphic);
    Field("normalColor", &Button::normalColor);
    Field("pressedColor", &Button::pressedColor);
    Field("disabledColor", &Button::disabledColor);
}

namespace {
const EnumRegistration<Button::State> g_stateNames{
    {Button::State::Normal, "Normal"},
    {Button::State::Pressed, "Pressed"},
    {Button::State::Disabled, "Disabled"},
};
}  // namespace

void Button::Awake() {
    // A graphic that was assigned beforehand is kept.
    if (targetGraphic.IsUnset()) {
        targetGraphic = GetComponent<Graphic>();
    }
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

Button::State Button::CurrentState() const {
    // Disabled outranks pressed: a button that stops being interactable in the middle of a press
    // takes disabledColor even while the flag is set.
    if (!IsInteractable()) {
        return State::Disabled;
    }
    return _pressedLook ? State::Pressed : State::Normal;
}

Color Button::TintColor() const {
    switch (CurrentState()) {
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

}  // namespace rw

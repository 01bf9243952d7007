#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rw {

// A pressable widget. It catches touches through the graphics on its object and below it (its image, its label):
// a press on any of them that no other button stands between goes to this button. A click is a press and a release
// over the same button while it is interactable; UiInput delivers both. The button only keeps the look of the
// press: the renderer tints targetGraphic by TintColor().
class Button final : public Component {
public:
    enum class State : int32_t { Normal = 0, Pressed = 1, Disabled = 2 };
    using Requires = RequiredComponents<RectTransform>;

    ClickEvent onClick;
    // False: presses are caught (they do not fall through to what lies below) but nothing happens.
    bool interactable = true;
    // The graphic the pressed and disabled looks tint. When left unset, the graphic on the button's own object is
    // taken once the button is created in the scene.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, active and enabled, and every canvas group above interactable.
    bool IsInteractable() const;
    // Pressed while a press that began on this button is held over it.
    State CurrentState() const;
    Color TintColor() const;

protected:
    void Awake() override;
    void OnDisable() override { _pressedLook = false; }

private:
    friend class UiInput;

    bool _pressedLook = false;
};

}  // namespace rw

/*
 * Runs a card that opens over the menu. While the component is enabled, the menu's no-ads event
 * calls Show, and the close button calls Hide. Both stop a running scale tween before they set the
 * scale and the canvas group, so the latest call decides how the card ends up.
 */
#include "ui/NoAdsPopup.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"
#include "ui/MenuPanel.h"

namespace rw {

RW_REFLECT(NoAdsPopup) {
    Base<Popup>();
}

void NoAdsPopup::Awake() {
    // The base class takes the canvas group only in Start, but the Hide below needs it now to
    // clear alpha and input.
    canvasGroup = GetComponent<CanvasGroup>();
    Hide();
}

void NoAdsPopup::OnEnable() {
    MenuPanel::OnNoAdsButtonClicked.Subscribe<&NoAdsPopup::Show>(this);
}

void NoAdsPopup::OnDisable() {
    MenuPanel::OnNoAdsButtonClicked.Unsubscribe<&NoAdsPopup::Show>(this);
}

void NoAdsPopup::Start() {
    Popup::Start();
    if (!closeButton) {
        Log::Warning("NoAdsPopup: closeButton is not set in the scene; the popup cannot be closed.");
        return;
    }
    closeButton->onClick.AddListener<&NoAdsPopup::Hide>(this);
}

void NoAdsPopup::Show() {
    Transform& card = transform();
    Tweens::KillTweensOf(card);
    card.SetLocalScale(Vector3::Zero());
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    Tweens::Scale(card, Vector3::One(), PopSeconds).SetUnscaledTime();
}

void NoAdsPopup::Hide() {
    Transform& card = transform();
    // Without this, a pop still running would go on growing the card after it was hidden.
    Tweens::KillTweensOf(card);
    card.SetLocalScale(Vector3::Zero());
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace rw

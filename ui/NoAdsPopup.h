#pragma once

#include "ui/Popup.h"

namespace rw {

// What the menu's no-ads button opens: a small card that says what buying it would remove and that purchases are
// not offered in this build, closed by its own button. It lies over the menu and changes no game state.
class NoAdsPopup : public Popup {
public:
    // Seconds the card takes to pop to full size, on real time, as the panels do.
    static constexpr float PopSeconds = 0.1f;

    bool IsShowing() const { return canvasGroup && canvasGroup->alpha != 0.0f; }
    void Show();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace rw

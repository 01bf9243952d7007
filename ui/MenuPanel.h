#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "ui/Panel.h"

namespace rw {

// The menu shown before a level starts: tap to play, the shop and the settings. The tap-to-play button pulses from
// the second start light until the level starts, to draw the player's thumb.
class MenuPanel : public Panel {
public:
    // Raised when the shop button was pressed.
    static inline Event<> OnShopButtonClicked{"MenuPanel.OnShopButtonClicked"};
    // Raised when the no-ads button was pressed.
    static inline Event<> OnNoAdsButtonClicked{"MenuPanel.OnNoAdsButtonClicked"};
    // Raised when the settings button was pressed.
    static inline Event<> OnSettingsButtonClicked{"MenuPanel.OnSettingsButtonClicked"};

    // Starts the level (or opens the spinner when it is due).
    Ref<Button> tapToPlayButton;
    Ref<Button> noAdsButton;
    Ref<Button> shopButton;
    Ref<Button> settingsButton;

    // The pulse grows the tap-to-play button to this scale and back, each way in PulseSeconds of game time.
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Wires the buttons.
    void Start() override;

private:
    void TapToPlay();
    void NoAds() { OnNoAdsButtonClicked.Raise(); }
    void Shop() { OnShopButtonClicked.Raise(); }
    void Settings() { OnSettingsButtonClicked.Raise(); }
    void LevelStarted();
    void DoYoyo();

    Tween _pulse;
};

}  // namespace rw

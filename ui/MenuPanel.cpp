/*
 * Starts the level from the play button and makes that button pulse from the yellow light until
 * the level starts. The two event handlers share the tween in _pulse: DoYoyo starts it, and
 * LevelStarted stops it and restores the button's size.
 */
#include "ui/MenuPanel.h"

#include "camera/RaceStartLight.h"
#include "flow/LevelManager.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"

namespace rw {

RW_REFLECT(MenuPanel) {
    Base<Panel>();
    Field("tapToPlayButton", &MenuPanel::tapToPlayButton).Heading("Buttons");
    Field("noAdsButton", &MenuPanel::noAdsButton);
    Field("shopButton", &MenuPanel::shopButton);
    Field("settingsButton", &MenuPanel::settingsButton);
}

void MenuPanel::OnEnable() {
    LevelManager::OnLevelStart.Subscribe<&MenuPanel::LevelStarted>(this);
    RaceStartLight::OnYellowLight.Subscribe<&MenuPanel::DoYoyo>(this);
}

void MenuPanel::OnDisable() {
    LevelManager::OnLevelStart.Unsubscribe<&MenuPanel::LevelStarted>(this);
    RaceStartLight::OnYellowLight.Unsubscribe<&MenuPanel::DoYoyo>(this);
}

void MenuPanel::Start() {
    WireButton<&MenuPanel::TapToPlay>(tapToPlayButton, this, "MenuPanel", "tapToPlayButton");
    WireButton<&MenuPanel::NoAds>(noAdsButton, this, "MenuPanel", "noAdsButton");
    WireButton<&MenuPanel::Shop>(shopButton, this, "MenuPanel", "shopButton");
    WireButton<&MenuPanel::Settings>(settingsButton, this, "MenuPanel", "settingsButton");
}

void MenuPanel::TapToPlay() {
    LevelManager::LevelStart();
}

void MenuPanel::DoYoyo() {
    if (!tapToPlayButton) {
        return;
    }
    // A second run of the lights before the level starts must not stack a second pulse on the first one, which
    // would leave the button stuck off its size.
    _pulse.Kill();
    Transform& button = tapToPlayButton->transform();
    // The -1 repeats the pulse without end, so the handle must be kept: killing it is how this
    // panel stops it.
    _pulse = Tweens::Scale(button, Vector3::One() * PulseScale, PulseSeconds).SetLoops(-1, LoopType::Yoyo);
}

void MenuPanel::LevelStarted() {
    // The kill comes before the reset, since a running pulse would write its own scale over it. A
    // pulse can be stopped at any point between the two sizes, so the scale is set back
    // explicitly.
    _pulse.Kill();
    if (tapToPlayButton) {
        tapToPlayButton->transform().SetLocalScale(Vector3::One());
    }
}

}  // namespace rw

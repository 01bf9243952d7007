/*
 * Connects the sound and vibration switches to FeedbackSettings and opens and closes the settings
 * through the game state. The component keeps no on/off state itself: each toggle reads the
 * setting, stores its opposite and redraws that switch through Show. Opening only asks GameManager
 * for the Settings state, and closing asks for Menu; no panel is touched here.
 */
#include "ui/SettingsMenu.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"
#include "services/FeedbackSettings.h"
#include "ui/MenuPanel.h"

namespace rw {

RW_REFLECT(SettingsSwitch) {
    Field("button", &SettingsSwitch::button);
    Field("track", &SettingsSwitch::track);
    Field("knob", &SettingsSwitch::knob);
    Field("stateText", &SettingsSwitch::stateText);
}

RW_REFLECT(SettingsMenu) {
    Field("gameManager", &SettingsMenu::gameManager).Heading("Managers");
    Field("sound", &SettingsMenu::sound).Heading("Switches");
    Field("vibration", &SettingsMenu::vibration);
    Field("closeButton", &SettingsMenu::closeButton).Heading("Buttons");
}

void SettingsMenu::Awake() {
    FeedbackSettings::ApplyStored();
}

void SettingsMenu::OnEnable() {
    MenuPanel::OnSettingsButtonClicked.Subscribe<&SettingsMenu::Open>(this);
}

void SettingsMenu::OnDisable() {
    MenuPanel::OnSettingsButtonClicked.Unsubscribe<&SettingsMenu::Open>(this);
}

void SettingsMenu::Start() {
    // One warning covers all three buttons. Each is then wired on its own, so a missing one leaves
    // the others working.
    if (!sound.button || !vibration.button || !closeButton) {
        Log::Warning("SettingsMenu: a switch or the close button is not set in the scene; it does nothing.");
    }
    if (sound.button) {
        sound.button->onClick.AddListener<&SettingsMenu::ToggleSound>(this);
    }
    if (vibration.button) {
        vibration.button->onClick.AddListener<&SettingsMenu::ToggleVibration>(this);
    }
    if (closeButton) {
        closeButton->onClick.AddListener<&SettingsMenu::Close>(this);
    }
    Show(sound, FeedbackSettings::IsSoundOn());
    Show(vibration, FeedbackSettings::IsVibrationOn());
}

void SettingsMenu::Open() {
    // Redraws both switches from the settings before the state changes, so they are current when
    // the popup appears. Without a game manager the redraw still happens, but the state stays as
    // it is.
    Show(sound, FeedbackSettings::IsSoundOn());
    Show(vibration, FeedbackSettings::IsVibrationOn());
    if (gameManager) {
        gameManager->SetGameState(GameManager::GameStates::Settings);
    }
}

void SettingsMenu::Close() {
    if (gameManager) {
        gameManager->SetGameState(GameManager::GameStates::Menu);
    }
}

void SettingsMenu::ToggleSound() {
    const bool on = !FeedbackSettings::IsSoundOn();
    FeedbackSettings::SetSoundOn(on);
    Show(sound, on);
}

void SettingsMenu::ToggleVibration() {
    const bool on = !FeedbackSettings::IsVibrationOn();
    FeedbackSettings::SetVibrationOn(on);
    Show(vibration, on);
}

void SettingsMenu::Show(const SettingsSwitch& shown, bool on) {
    // Each part is optional and drawn only if set. A colour text that does not parse falls back to
    // white.
    if (shown.track) {
        shown.track->color = Color::FromHex(on ? OnColor : OffColor).value_or(Color::White());
    }
    if (shown.knob) {
        // Knob and caption take opposite ends: on puts the knob at x = 52 and the caption at -52,
        // off swaps them.
        shown.knob->anchoredPosition = Vector2(on ? KnobTravel : -KnobTravel, 0.0f);
    }
    if (shown.stateText) {
        shown.stateText->text = on ? "ON" : "OFF";
        if (auto* place = shown.stateText->GetComponent<RectTransform>()) {
            place->anchoredPosition = Vector2(on ? -KnobTravel : KnobTravel, 0.0f);
        }
    }
}

}  // namespace rw

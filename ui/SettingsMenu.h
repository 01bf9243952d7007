#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace rw {

class GameManager;

// One on/off switch of the settings popup: the button that flips it, its track (tinted by state), the knob that
// slides to the lit end and the caption on the other end that reads ON or OFF.
struct SettingsSwitch {
    Ref<Button> button;
    Ref<Image> track;
    Ref<RectTransform> knob;
    Ref<Label> stateText;
};

// The content of the settings popup: the sound and vibration switches and the close button. The menu's settings
// button opens it (the game state Settings, which lays the popup over the menu) and closing goes back to the menu.
// The switches are kept by FeedbackSettings, which this component applies when the game starts.
class SettingsMenu : public Component {
public:
    Ref<GameManager> gameManager;
    SettingsSwitch sound;
    SettingsSwitch vibration;
    Ref<Button> closeButton;

    // Track colours of a switch that is on and off.
    static constexpr const char* OnColor = "#4CD964";
    static constexpr const char* OffColor = "#9AA3B5";
    // How far the knob and the caption sit from the track's middle, in canvas units.
    static constexpr float KnobTravel = 52.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Open();
    void Close();
    void ToggleSound();
    void ToggleVibration();
    static void Show(const SettingsSwitch& shown, bool on);
};

}  // namespace rw

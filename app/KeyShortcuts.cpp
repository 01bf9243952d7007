/*
 * Turns key presses into taps on UI buttons. A key arriving from KeyInput is looked up in a table
 * built at compile time; the first entry for that key whose panel is showing decides the button,
 * which is tapped only if a hit test at its centre finds that same button. Panels and buttons are
 * looked up in the scene anew on each press, so no pointers to them are kept between presses.
 */
#include "app/KeyShortcuts.h"

#include <array>
#include <optional>
#include <string>

#include "app/TapTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "ui/UIManager.h"

namespace rw {

namespace {

using Key = KeyInput::Key;
using PanelButton = KeyShortcuts::PanelButton;

// The big button of each panel that has one, the one Space and Enter press. Later panels add a line here.
constexpr std::array<PanelButton, 6> MainButtons{{
    {PanelName::Pause, "PausePanel.continueButton"},
    {PanelName::Menu, "MenuPanel.tapToPlayButton"},
    {PanelName::LevelComplete, "LevelCompletePanel.tapToContinueButton"},
    {PanelName::LevelFail, "LevelFailPanel.tapToRestartButton"},
    {PanelName::AllLevelsCompleted, "AllLevelsCompletedPanel.tapToContinueButton"},
    {PanelName::Spinner, "SpinnerPopup.buttonUse"},
}};

constexpr PanelButton Red{PanelName::Game, "GamePanel.redButton"};
constexpr PanelButton Yellow{PanelName::Game, "GamePanel.yellowButton"};
constexpr PanelButton Blue{PanelName::Game, "GamePanel.blueButton"};

// The size is 2 * 6 main buttons + 9 single entries = 21. It must match what is written below: one
// entry too many fails to compile, while one too few leaves a zeroed entry with a null button name
// in the table.
constexpr std::array<KeyShortcuts::Binding, 2 * MainButtons.size() + 9> AllBindings = [] {
    std::array<KeyShortcuts::Binding, 2 * MainButtons.size() + 9> bindings{};
    size_t at = 0;
    for (const Key key : {Key::Space, Key::Enter}) {
        for (const PanelButton& main : MainButtons) {
            bindings[at++] = {key, main};
        }
    }
    bindings[at++] = {Key::Digit1, Red};
    bindings[at++] = {Key::R, Red};
    bindings[at++] = {Key::Digit2, Yellow};
    bindings[at++] = {Key::Y, Yellow};
    bindings[at++] = {Key::Digit3, Blue};
    bindings[at++] = {Key::B, Blue};
    // Escape has three entries. With the pause panel showing and the game panel not, Press skips
    // the first and takes the continue button.
    bindings[at++] = {Key::Escape, {PanelName::Game, "GamePanel.pauseButton"}};
    bindings[at++] = {Key::Escape, {PanelName::Pause, "PausePanel.continueButton"}};
    bindings[at++] = {Key::Escape, {PanelName::Shop, "ShopPopup.buttonClose"}};
    return bindings;
}();

}  // namespace

std::span<const KeyShortcuts::Binding> KeyShortcuts::Bindings() {
    return AllBindings;
}

KeyShortcuts::KeyShortcuts(Scene& scene) : _scene(scene) {
    // The callback holds `this`, so the observer must not outlive this object; the destructor uses
    // the kept id to remove it.
    _observer = _scene.System<KeyInput>().AddObserver([this](Key key) { Press(key); });
}

KeyShortcuts::~KeyShortcuts() {
    // FindSystem may give null, in which case there is no observer left to remove.
    if (KeyInput* keys = _scene.FindSystem<KeyInput>()) {
        keys->RemoveObserver(_observer);
    }
}

Ref<Button> KeyShortcuts::Press(Key key) {
    for (const Binding& binding : AllBindings) {
        if (binding.key != key || !IsShowing(binding.target.panel)) {
            continue;
        }
        // Only one panel of a key's list shows at a time; if its button cannot take the press, none is pressed.
        Button* button = Reachable(binding.target.button);
        return button != nullptr ? _scene.System<Input>().Tap(*button) : Ref<Button>();
    }
    return {};
}

// A scene without a UIManager, or a manager without this panel, counts as not showing, so the key
// does nothing.
bool KeyShortcuts::IsShowing(PanelName panel) const {
    const UIManager* uiManager = _scene.FindObjectOfType<UIManager>();
    const Panel* found = uiManager != nullptr ? uiManager->GetPanel(panel) : nullptr;
    return found != nullptr && found->IsShowing();
}

Button* KeyShortcuts::Reachable(const char* target) const {
    const std::optional<TapTarget> tap = TapTarget::Parse(target);
    std::string error;
    Object* named = tap ? tap->Resolve(_scene, error) : nullptr;
    // The cast of a null pointer is null, so the one check below covers a target that does not
    // parse, one that does not resolve and one that is not a Button.
    auto* button = dynamic_cast<Button*>(named);
    if (button == nullptr) {
        // A panel that has no such button yet: the key does nothing there.
        return nullptr;
    }
    const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return nullptr;
    }
    // Asks what a tap at the centre would hit; if another button, or none, is found at that point,
    // the result is null and Press taps nothing.
    return _scene.System<UiInput>().ButtonAt(rect->ScreenRect().Center()) == button ? button : nullptr;
}

}  // namespace rw

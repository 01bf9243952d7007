#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "ui/Panel.h"

namespace rw {

// The pause panel: continue or restart. It shows while the game time stands still, so its buttons act on real
// time alone.
class PausePanel : public Panel {
public:
    // Raised when the continue button was pressed.
    static inline Event<> OnContinueClicked{"PausePanel.OnContinueClicked"};
    // Raised when the restart button was pressed.
    static inline Event<> OnRestartClicked{"PausePanel.OnRestartClicked"};

    Ref<Button> continueButton;
    // Clears the car's run, lets the game time run again and goes back to the level's pre-start.
    Ref<Button> restartButton;

protected:
    // Wires the buttons.
    void Start() override;

private:
    void Continue() { OnContinueClicked.Raise(); }
    void Restart();
};

}  // namespace rw

#pragma once

#include "platform/core/Event.h"
#include "ui/Panel.h"

namespace rw {

// The pause panel: continue or restart.
class PausePanel : public Panel {
public:
    // Raised when the continue button was pressed.
    static inline Event<> OnContinueClicked{"PausePanel.OnContinueClicked"};
    // Raised when the restart button was pressed.
    static inline Event<> OnRestartClicked{"PausePanel.OnRestartClicked"};
};

}  // namespace rw

#pragma once

#include "platform/core/Event.h"
#include "ui/Panel.h"

namespace rw {

// The in-game panel: the level caption, the keys, pause and the three colour buttons.
class GamePanel : public Panel {
public:
    // Raised when the red mechanism button was pressed.
    static inline Event<> OnRedButtonClicked{"GamePanel.OnRedButtonClicked"};
    // Raised when the yellow mechanism button was pressed.
    static inline Event<> OnYellowButtonClicked{"GamePanel.OnYellowButtonClicked"};
    // Raised when the blue mechanism button was pressed.
    static inline Event<> OnBlueButtonClicked{"GamePanel.OnBlueButtonClicked"};
    // Raised when the pause button was pressed.
    static inline Event<> OnPauseClicked{"GamePanel.OnPauseClicked"};
};

}  // namespace rw

#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "ui/Panel.h"

namespace rw {

// The result panel of a failed level: one button plays the level again from the start, on a fresh copy.
class LevelFailPanel : public Panel {
public:
    Ref<Button> tapToRestartButton;

protected:
    // Wires the button.
    void Start() override;

private:
    void TapToRestart();
};

}  // namespace rw

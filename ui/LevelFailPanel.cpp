/*
 * Wires the restart button to LevelManager::LevelRestart when the panel starts; it keeps no state
 * of its own and subscribes to no event.
 */
#include "ui/LevelFailPanel.h"

#include "flow/LevelManager.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(LevelFailPanel) {
    Base<Panel>();
    Field("tapToRestartButton", &LevelFailPanel::tapToRestartButton).Heading("Buttons");
}

void LevelFailPanel::Start() {
    WireButton<&LevelFailPanel::TapToRestart>(tapToRestartButton, this, "LevelFailPanel", "tapToRestartButton");
}

void LevelFailPanel::TapToRestart() {
    LevelManager::LevelRestart();
}

}  // namespace rw

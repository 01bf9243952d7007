#include "ui/PausePanel.h"

#include "flow/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(PausePanel) {
    Base<Panel>();
    Field("continueButton", &PausePanel::continueButton).Heading("Buttons");
    Field("restartButton", &PausePanel::restartButton);
}

void PausePanel::Start() {
    WireButton<&PausePanel::Continue>(continueButton, this, "PausePanel", "continueButton");
    WireButton<&PausePanel::Restart>(restartButton, this, "PausePanel", "restartButton");
}

void PausePanel::Restart() {
    OnRestartClicked.Raise();
    // The pause stopped the game time; the pre-start must find it running again.
    Time::timeScale = 1.0f;
    LevelManager::LevelPreStart();
}

}  // namespace rw

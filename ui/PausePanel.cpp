#include "ui/PausePanel.h"

#include <string>
#include <string_view>

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(PausePanel) {
    Base<Panel>();
    Field("continueButton", &PausePanel::continueButton).Heading("Buttons");
    Field("restartButton", &PausePanel::restartButton);
}

namespace {

template <auto Method>
void Wire(const Ref<Button>& button, PausePanel* panel, std::string_view field) {
    if (!button) {
        Log::Warning("PausePanel: " + std::string(field) + " is not set in the scene; that button does nothing.");
        return;
    }
    button->onClick.AddListener<Method>(panel);
}

}  // namespace

void PausePanel::Start() {
    Wire<&PausePanel::Continue>(continueButton, this, "continueButton");
    Wire<&PausePanel::Restart>(restartButton, this, "restartButton");
}

void PausePanel::Restart() {
    OnRestartClicked.Raise();
    // The pause stopped the game time; the pre-start must find it running again.
    Time::timeScale = 1.0f;
    LevelManager::LevelPreStart();
}

}  // namespace rw

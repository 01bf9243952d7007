/*
 * Sets the panel up once in Start: the caption is written, the coin lines and the rewarded button
 * are hidden, and continue is wired to LevelManager::LevelPreStart. The panel subscribes to no
 * event, so what Start leaves on screen is not refreshed from here later.
 */
#include "ui/AllLevelsCompletedPanel.h"

#include "flow/LevelManager.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(AllLevelsCompletedPanel) {
    Base<Panel>();
    Field("levelText", &AllLevelsCompletedPanel::levelText).Heading("Text");
    Field("coinText", &AllLevelsCompletedPanel::coinText).Hint("Hidden with its line: the last level pays no coins.");
    Field("bonusCoinText", &AllLevelsCompletedPanel::bonusCoinText)
        .Hint("Hidden with its line: the last level pays no coins.");
    Field("tapToContinueButton", &AllLevelsCompletedPanel::tapToContinueButton).Heading("Buttons");
    Field("rewardedButton", &AllLevelsCompletedPanel::rewardedButton)
        .Hint("Hidden: the last level has no payout to multiply.");
}

void AllLevelsCompletedPanel::Start() {
    WireButton<&AllLevelsCompletedPanel::TapToContinue>(tapToContinueButton, this, "AllLevelsCompletedPanel",
                                                        "tapToContinueButton");
    SetLevelText();
    HideUnpaidRewards();
}

void AllLevelsCompletedPanel::SetLevelText() {
    if (levelText) {
        levelText->text = AllLevelsText;
    }
}

void AllLevelsCompletedPanel::HideUnpaidRewards() {
    // The braces copy both Refs, so the loop works on the same labels without touching the fields.
    // A label left unset is skipped, and its line then keeps the state the scene gave it.
    for (const Ref<Label>& coins : {coinText, bonusCoinText}) {
        if (coins) {
            LineOf(*coins).SetActive(false);
        }
    }
    if (rewardedButton) {
        rewardedButton->gameObject().SetActive(false);
    }
}

void AllLevelsCompletedPanel::TapToContinue() {
    LevelManager::LevelPreStart();
}

}  // namespace rw

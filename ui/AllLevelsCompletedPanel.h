#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/Panel.h"

namespace rw {

// The result panel after the last level: "ALL" and continue, which plays the last level again.
//
// Finishing the last level pays nothing (the save store neither pays nor advances on it), so there is no payout to
// show and none for a video to multiply: the coin lines and the rewarded button the scene may give it are hidden
// before the first frame, so the player is never offered coins that would not arrive.
class AllLevelsCompletedPanel : public Panel {
public:
    // "ALL".
    Ref<Label> levelText;
    // Hidden, with its line: the last level pays no coins.
    Ref<Label> coinText;
    // Hidden, with its line: the last level pays no coins.
    Ref<Label> bonusCoinText;
    Ref<Button> tapToContinueButton;
    // Hidden: there is no payout to multiply.
    Ref<Button> rewardedButton;

    static constexpr const char* AllLevelsText = "ALL";

    // levelText := "ALL".
    void SetLevelText();

protected:
    // Wires continue, names the panel and hides what the last level does not pay.
    void Start() override;

private:
    void TapToContinue();
    void HideUnpaidRewards();
};

}  // namespace rw

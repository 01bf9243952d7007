#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/Panel.h"

namespace rw {

// The result panel of a completed level: the level just finished as an ordinal ("21st"), the base payout, the coins
// picked up on the road, continue, and a rewarded video for the Bonus3X reward.
//
// It must hear the completion before the save store, which raises the saved level number, and before the level
// manager, which clears the picked-up coins as it places the next level: the main scene puts the canvas, and so
// this panel's subscription, before both.
class LevelCompletePanel : public Panel {
public:
    // The level as an ordinal, "21<size=60%>st".
    Ref<Label> levelText;
    // The base payout.
    Ref<Label> coinText;
    // The coins picked up. Its parent object is the bonus line, shown only when there were some.
    Ref<Label> bonusCoinText;
    // On to the next level's menu.
    Ref<Button> tapToContinueButton;
    // Watches a video for the Bonus3X reward.
    Ref<Button> rewardedButton;

    // Sets the ordinal's suffix at 60 % of the number's size.
    static constexpr const char* ConstLevelText = "<size=60%>";

    // levelText := the saved level number as an ordinal.
    void SetLevelText();
    // On every completion: the ordinal, the base payout, the coins picked up and whether the bonus line shows.
    void UpdateCoinText();

    // The ordinal suffix of n: "th" for 11, 12 and 13 (and 111, 212, ...), else "st", "nd" or "rd" for a last
    // digit of 1, 2 or 3, else "th".
    static const char* OrdinalSuffix(int32_t n);
    // "21<size=60%>st".
    static std::string LevelOrdinal(int32_t n);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Wires the buttons, then names the saved level.
    void Start() override;

private:
    void TapToContinue();
    // The rewarded button's click. The ad manager shows the Bonus3X video from here; a video seen pays the bonus
    // and moves on to the next level, and with no video ready nothing happens and the panel stays.
    void ShowRewardedVideo();
};

}  // namespace rw

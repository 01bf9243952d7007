/*
 * Fills the result panel from two sources: the level number from the save store and the coin
 * amounts from LevelManager's static values. Start names the level once; each OnLevelComplete then
 * rewrites the ordinal, both amounts and whether the bonus line shows. The values are read while
 * the event is being handled, so they must still belong to the finished level at that moment.
 */
#include "ui/LevelCompletePanel.h"

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"
#include "progress/SaveLoadSystem.h"
#include "services/AdManager.h"

namespace rw {

RW_REFLECT(LevelCompletePanel) {
    Base<Panel>();
    Field("levelText", &LevelCompletePanel::levelText).Heading("Text");
    Field("coinText", &LevelCompletePanel::coinText);
    Field("bonusCoinText", &LevelCompletePanel::bonusCoinText)
        .Hint("Its parent object is the bonus line, hidden when no coin was picked up.");
    Field("tapToContinueButton", &LevelCompletePanel::tapToContinueButton).Heading("Buttons");
    Field("rewardedButton", &LevelCompletePanel::rewardedButton);
}

namespace {

void Show(const Ref<Label>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

}  // namespace

const char* LevelCompletePanel::OrdinalSuffix(int32_t n) {
    const int32_t lastTwo = n % 100;
    // Tested before the last digit: 112 leaves 12 and gets "th", though its 2 alone would give
    // "nd", while 121 leaves 21 and goes on to "st".
    if (lastTwo >= 11 && lastTwo <= 13) {
        return "th";
    }
    switch (n % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

std::string LevelCompletePanel::LevelOrdinal(int32_t n) {
    // The size tag stands after the number, so only the suffix shrinks. It is not closed, so text
    // added behind the suffix would shrink too.
    return std::to_string(n) + ConstLevelText + OrdinalSuffix(n);
}

void LevelCompletePanel::OnEnable() {
    LevelManager::OnLevelComplete.Subscribe<&LevelCompletePanel::UpdateCoinText>(this);
}

void LevelCompletePanel::OnDisable() {
    LevelManager::OnLevelComplete.Unsubscribe<&LevelCompletePanel::UpdateCoinText>(this);
}

void LevelCompletePanel::Start() {
    WireButton<&LevelCompletePanel::TapToContinue>(tapToContinueButton, this, "LevelCompletePanel",
                                                   "tapToContinueButton");
    WireButton<&LevelCompletePanel::ShowRewardedVideo>(rewardedButton, this, "LevelCompletePanel", "rewardedButton");
    SetLevelText();
}

void LevelCompletePanel::SetLevelText() {
    const SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (store == nullptr) {
        Log::Error("LevelCompletePanel: there is no save store in the scene; the level is not named.");
        return;
    }
    Show(levelText, LevelOrdinal(store->GetLevel()));
}

void LevelCompletePanel::UpdateCoinText() {
    // Start names the level only once, so the number is read again for each completion.
    SetLevelText();
    Show(coinText, std::to_string(LevelManager::baseCoinPerLevel));
    Show(bonusCoinText, std::to_string(LevelManager::collectedCoin));
    if (bonusCoinText) {
        // Set both ways, so a line hidden after a level without pickups comes back after one that
        // has some.
        LineOf(*bonusCoinText).SetActive(LevelManager::collectedCoin > 0);
    }
}

void LevelCompletePanel::TapToContinue() {
    LevelManager::LevelPreStart();
}

void LevelCompletePanel::ShowRewardedVideo() {
    // With no video ready the ad manager does nothing and the panel stays.
    if (AdManager* ads = AdManager::Instance.Get()) {
        ads->ShowRewardedAd(AdManager::RewardType::Bonus3X);
    }
}

}  // namespace rw

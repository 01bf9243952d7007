/*
 * Picks an extra tap for the current screen from its state, random draws and two counters kept
 * between calls. A fresh visit to the shop or the completion panel resets that screen's counter,
 * so the caller has to flag the first call of each visit. A step with no target and no wait leaves
 * the caller to its usual way on.
 */
#include "app/AutoplayErrands.h"

#include "platform/core/Random.h"

namespace rw {

namespace {

bool OneIn(int32_t chances) {
    return Random::Range(0, chances) == 0;
}

}  // namespace

AutoplayErrands::Step AutoplayErrands::Next(GameManager::GameStates state, bool fresh) {
    switch (state) {
        case GameManager::GameStates::Menu:
            // The draw is made only on a visit's first call, so a menu that stays up is not rolled
            // for again.
            return {fresh && OneIn(3) ? "MenuPanel.shopButton" : nullptr, false};
        case GameManager::GameStates::Shop:
            return OnShop(fresh);
        case GameManager::GameStates::Spinner:
            return {OneIn(2) ? "SpinnerPopup.buttonOk" : nullptr, false};
        case GameManager::GameStates::Complete:
            if (fresh) {
                _videoWaitsLeft = 0;
                if (OneIn(2)) {
                    _videoWaitsLeft = VideoWaits;
                    return {"LevelCompletePanel.rewardedButton", false};
                }
            }
            if (_videoWaitsLeft > 0) {
                // Each call uses up one wait: after the video tap the next ten calls hold still.
                --_videoWaitsLeft;
                return {nullptr, true};
            }
            return {};
        default:
            return {};
    }
}

AutoplayErrands::Step AutoplayErrands::OnShop(bool fresh) {
    if (fresh) {
        _shopStep = 0;
    }
    switch (_shopStep++) {
        case 0:
            // Refused with a warning below the price, as a player's tap would be.
            return {"ShopPopup.renkSatinAl", false};
        case 1:
            return {OneIn(2) ? "ShopPopup.renkSecYeni" : "ShopPopup.renkSecAnaRenk", false};
        default:
            return {"ShopPopup.buttonClose", false};
    }
}

}  // namespace rw

/*
 * Keeps the number on the coin bar in coinCount and redraws the label from it. Between OnEnable
 * and OnDisable three events drive it: a pickup adds one locally, while a level pre-start and a
 * purchase replace the count with the stored balance. A pickup and a purchase also shake the label
 * and the icon; a pre-start only changes the number.
 */
#include "ui/CommonPanel.h"

#include <limits>
#include <string>

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"
#include "progress/SaveLoadSystem.h"
#include "progress/ShopPopup.h"
#include "vehicle/VehicleController.h"

namespace rw {

RW_REFLECT(CommonPanel) {
    Base<Panel>();
    Field("coinText", &CommonPanel::coinText).Heading("Coin");
    Field("coinImage", &CommonPanel::coinImage);
    Field("coinCount", &CommonPanel::coinCount).NotSaved();
}

void CommonPanel::ShakePickup(Transform& target) {
    Tweens::ShakeScale(target, 0.2f, 1.0f, 10, 90.0f, true, ShakeRandomness::Full);
}

void CommonPanel::OnEnable() {
    VehicleController::OnCoinCollected.Subscribe<&CommonPanel::UpdateCoin>(this);
    LevelManager::OnLevelPreStart.Subscribe<&CommonPanel::GetCoin>(this);
    ShopPopup::OnRenkSatinAlindi.Subscribe<&CommonPanel::CoinRenkSatinAlmaGuncelle>(this);
}

// Mirrors OnEnable entry by entry: a subscription added there needs its match here.
void CommonPanel::OnDisable() {
    VehicleController::OnCoinCollected.Unsubscribe<&CommonPanel::UpdateCoin>(this);
    LevelManager::OnLevelPreStart.Unsubscribe<&CommonPanel::GetCoin>(this);
    ShopPopup::OnRenkSatinAlindi.Unsubscribe<&CommonPanel::CoinRenkSatinAlmaGuncelle>(this);
}

void CommonPanel::UpdateCoin() {
    // A purse already at the top stays there, as the save store keeps it.
    if (coinCount < std::numeric_limits<int32_t>::max()) {
        ++coinCount;
    }
    ShowCount();
    Shake();
}

void CommonPanel::GetCoin() {
    if (ReadStoredCoins()) {
        ShowCount();
    }
}

void CommonPanel::CoinRenkSatinAlmaGuncelle() {
    if (!ReadStoredCoins()) {
        return;
    }
    ShowCount();
    Shake();
}

bool CommonPanel::ReadStoredCoins() {
    const SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (store == nullptr) {
        Log::Error("CommonPanel: there is no save store in the scene; the coin bar keeps showing " +
                   std::to_string(coinCount) + ".");
        return false;
    }
    // Replaces the local count rather than adding to it: with 120 stored and 5 picked up the bar
    // shows 125, and it goes back to 120 here if the store still holds 120.
    coinCount = store->GetCoin();
    return true;
}

void CommonPanel::ShowCount() {
    if (coinText) {
        coinText->text = std::to_string(coinCount);
    }
}

void CommonPanel::Shake() {
    if (coinText) {
        ShakePickup(coinText->transform());
    }
    if (coinImage) {
        ShakePickup(coinImage->transform());
    }
}

}  // namespace rw

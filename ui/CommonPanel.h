#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/Panel.h"

namespace rw {

class Transform;

// The coin bar shown over most screens. It reads the stored balance at each level pre-start and after a paint is
// bought; in between it counts the coins the car picks up itself, since the store is paid only when the level is
// completed.
class CommonPanel : public Panel {
public:
    Ref<Label> coinText;
    // The coin icon beside the count; it shakes with the count.
    Ref<Image> coinImage;
    // The number shown; run-time state, never saved.
    int32_t coinCount = 0;

    // The jolt a pickup gives its counter or icon (the key icons of the HUD share it).
    static void ShakePickup(Transform& target);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateCoin();
    void GetCoin();
    void CoinRenkSatinAlmaGuncelle();

    // coinCount := the stored balance; false (reported) when there is no save store.
    bool ReadStoredCoins();
    void ShowCount();
    void Shake();
};

}  // namespace rw

#pragma once

#include <string>
#include <string_view>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace rw {

// One cell of the shop's grid: a vehicle's icon on its group's frame, darkened behind a lock while the vehicle is
// not owned. Only an owned vehicle's cell can be pressed.
class ShopItem : public Component {
public:
    Ref<Image> frameImage;
    Ref<Image> vehicleImage;
    // Shown over a vehicle the player does not own.
    Ref<SceneObject> lockObject;
    Ref<Button> button;

    // What the cell shows now; run-time state, filled by Init.
    std::string vehicleId;
    std::string vehicleName;
    float vehicleSpeed = 0.0f;
    // Whether the vehicle's second paint was bought, as read when the cell was filled.
    bool renkSatinAlindiMi = false;

    // Shows that vehicle, locked or not as the save store has it.
    void Init(std::string_view vID, std::string_view vName, float vSpeed, const AssetRef<Sprite>& frameSprite,
              const AssetRef<Sprite>& vehicleSprite);
    void SetUnlock();
    void SetLock();
    // The save store drives the vehicle the cell shows at this moment.
    void SelectVehicle();
    Button* GetButton() const { return button.Get(); }
};

}  // namespace rw

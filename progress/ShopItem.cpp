/*
 * Fills one shop cell and switches it between a locked and an unlocked look. Init stores the
 * vehicle's details, sets both sprites and then asks the save store which look applies. A press
 * leads to SelectVehicle, which hands the stored id back to that store. Scene references may be
 * unset, so each is tested before use.
 */
#include "progress/ShopItem.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"
#include "progress/SaveLoadSystem.h"

namespace rw {

RW_REFLECT(ShopItem) {
    Field("frameImage", &ShopItem::frameImage);
    Field("vehicleImage", &ShopItem::vehicleImage);
    Field("lockObject", &ShopItem::lockObject);
    Field("button", &ShopItem::button);
    Field("vehicleId", &ShopItem::vehicleId).NotSaved();
    Field("vehicleName", &ShopItem::vehicleName).NotSaved();
    Field("vehicleSpeed", &ShopItem::vehicleSpeed).NotSaved();
    Field("renkSatinAlindiMi", &ShopItem::renkSatinAlindiMi).NotSaved();
}

void ShopItem::Init(std::string_view vID, std::string_view vName, float vSpeed, const AssetRef<Sprite>& frameSprite,
                    const AssetRef<Sprite>& vehicleSprite) {
    vehicleId = vID;
    vehicleName = vName;
    vehicleSpeed = vSpeed;
    if (frameImage) {
        frameImage->sprite = frameSprite;
    }
    if (vehicleImage) {
        vehicleImage->sprite = vehicleSprite;
    }
    // The sprites are already set here, so a cell without a store still shows its own vehicle,
    // only locked.
    const SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (store == nullptr) {
        Log::Error("ShopItem: there is no save store in the scene; vehicle \"" + vehicleId + "\" shows locked.");
        renkSatinAlindiMi = false;
        SetLock();
        return;
    }
    // This is a snapshot that holds until the next Init, and it has no effect on the lock.
    renkSatinAlindiMi = store->RenkSatinAlinmisMi(vehicleId);
    if (store->IsBoughtByVehicleId(vehicleId)) {
        SetUnlock();
    } else {
        SetLock();
    }
}

void ShopItem::SetUnlock() {
    if (lockObject) {
        lockObject->SetActive(false);
    }
    if (vehicleImage) {
        vehicleImage->color = Color::White();
    }
    if (button) {
        button->interactable = true;
    }
}

// Must undo everything SetUnlock sets, and the reverse, because Init reuses the same cell for
// other vehicles.
void ShopItem::SetLock() {
    if (lockObject) {
        lockObject->SetActive(true);
    }
    if (vehicleImage) {
        vehicleImage->color = Color::Black();
    }
    if (button) {
        button->interactable = false;
    }
}

void ShopItem::SelectVehicle() {
    if (SaveLoadSystem* store = SaveLoadSystem::Instance.Get()) {
        store->SelectVehicle(vehicleId);
    }
}

}  // namespace rw

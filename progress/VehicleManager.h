#pragma once

#include <string_view>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/Vehicles.h"

namespace rw {

class ShopPopup;

// Holds the vehicle catalogue and answers catalogue queries for the save store, the car, the shop and the spinner.
class VehicleManager : public Component {
public:
    static inline Ref<VehicleManager> Instance;

    AssetRef<Vehicles> vehicleSo;
    // Where the player's vehicle is spawned.
    Ref<Transform> vehicleParent;
    Ref<ShopPopup> shopPopup;

    // The catalogue vehicle the save store has selected, or nullptr.
    const Vehicle* GetSelectedVehicle() const;
    const std::vector<AssetRef<Vehicle>>& GetAllVehicles() const;
    const Vehicle* GetVehicleById(std::string_view vehicleId) const;
    std::vector<const Vehicle*> GetVehiclesByGroup(Vehicle::VehicleGroup group) const;
    std::vector<const Vehicle*> GetLockedVehiclesByGroup(Vehicle::VehicleGroup group) const;

    // The paint palette index of a material's descriptive text ("Cars_Red (Material)" is 8): the text up to its
    // first space against the thirteen palette names; anything else is 0.
    static int renkSirasiGetir(std::string_view renk);

protected:
    void Awake() override;
};

}  // namespace rw

#pragma once

#include <string_view>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/DataAsset.h"
#include "progress/Vehicle.h"

namespace rw {

// The vehicle catalogue. Its order is the order of the save store's entries at the first run and breaks ties in
// sorting.
class Vehicles : public DataAsset {
public:
    std::vector<AssetRef<Vehicle>> listVehicles;

    // The list itself, not a copy.
    const std::vector<AssetRef<Vehicle>>& GetAllVehicles() const { return listVehicles; }
    // The first vehicle with exactly this id, or nullptr.
    const Vehicle* GetVehicleById(std::string_view vehicleId) const;
    const Vehicle* GetSelectedVehicle(std::string_view vehicleId) const { return GetVehicleById(vehicleId); }
    // The vehicles of `group` by ascending order in the group; equal orders keep catalogue order.
    std::vector<const Vehicle*> GetVehicleByGroupId(Vehicle::VehicleGroup group) const;
    // The same, reduced to the vehicles the save store reports locked.
    std::vector<const Vehicle*> GetLockedVehicleByGroupId(Vehicle::VehicleGroup group) const;
};

}  // namespace rw

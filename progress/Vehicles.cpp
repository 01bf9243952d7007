/*
 * Searches the vehicle list from front to back by id or group, and narrows a group to what the
 * save store reports locked. Unset list entries are skipped, and the pointers handed out refer to
 * the listed assets themselves.
 */
#include "progress/Vehicles.h"

#include <algorithm>

#include "platform/assets/AssetMenu.h"
#include "platform/reflect/Reflect.h"
#include "progress/SaveLoadSystem.h"

namespace rw {

RW_REFLECT(Vehicles) { Field("listVehicles", &Vehicles::listVehicles); }
RW_ASSET_MENU(Vehicles, "Vehicles", "Vehicles", 3);

const Vehicle* Vehicles::GetVehicleById(std::string_view vehicleId) const {
    for (const AssetRef<Vehicle>& vehicle : listVehicles) {
        if (vehicle && vehicle->vehicleId == vehicleId) {
            return vehicle.Get();
        }
    }
    return nullptr;
}

std::vector<const Vehicle*> Vehicles::GetVehicleByGroupId(Vehicle::VehicleGroup group) const {
    std::vector<const Vehicle*> found;
    for (const AssetRef<Vehicle>& vehicle : listVehicles) {
        if (vehicle && vehicle->vehicleGroup == group) {
            found.push_back(vehicle.Get());
        }
    }
    // A plain sort could swap equal orders; here orders 2, 1, 1 become 1, 1, 2 with both ones in
    // catalogue order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Vehicle* a, const Vehicle* b) { return a->orderInGroup < b->orderInGroup; });
    return found;
}

std::vector<const Vehicle*> Vehicles::GetLockedVehicleByGroupId(Vehicle::VehicleGroup group) const {
    SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    // Without a store nothing counts as locked, so the result is empty.
    if (store == nullptr) {
        return {};
    }
    const std::vector<std::string> locked = store->GetLockedVehicles();
    if (locked.empty()) {
        return {};
    }
    std::vector<const Vehicle*> found = GetVehicleByGroupId(group);
    // Removing in place keeps the order GetVehicleByGroupId has set.
    std::erase_if(found, [&locked](const Vehicle* vehicle) {
        return std::find(locked.begin(), locked.end(), vehicle->vehicleId) == locked.end();
    });
    return found;
}

}  // namespace rw

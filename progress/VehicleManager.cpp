#include "progress/VehicleManager.h"

#include <array>

#include "platform/core/SingleInstance.h"
#include "platform/reflect/Reflect.h"
#include "progress/SaveLoadSystem.h"
#include "progress/ShopPopup.h"

namespace rw {

RW_REFLECT(VehicleManager) {
    Field("vehicleSo", &VehicleManager::vehicleSo);
    Field("vehicleParent", &VehicleManager::vehicleParent);
    Field("shopPopup", &VehicleManager::shopPopup);
}

namespace {
constexpr std::array<std::string_view, 13> PaletteNames = {
    "Cars_Black",     "Cars_Blue",   "Cars_BlueDark", "Cars_Brown", "Cars_Gray", "Cars_Green", "Cars_Orange",
    "Cars_Pink",      "Cars_Red",    "Cars_Turquoise", "Cars_Violet", "Cars_White", "Cars_Yellow",
};
const std::vector<AssetRef<Vehicle>> NoVehicles;
}  // namespace

void VehicleManager::Awake() { ClaimSingleInstance(*this, Instance); }

const Vehicle* VehicleManager::GetSelectedVehicle() const {
    if (!vehicleSo || !SaveLoadSystem::Instance) {
        return nullptr;
    }
    return vehicleSo->GetSelectedVehicle(SaveLoadSystem::Instance->GetSelectedVehicleId());
}

const std::vector<AssetRef<Vehicle>>& VehicleManager::GetAllVehicles() const {
    return vehicleSo ? vehicleSo->GetAllVehicles() : NoVehicles;
}

const Vehicle* VehicleManager::GetVehicleById(std::string_view vehicleId) const {
    return vehicleSo ? vehicleSo->GetVehicleById(vehicleId) : nullptr;
}

std::vector<const Vehicle*> VehicleManager::GetVehiclesByGroup(Vehicle::VehicleGroup group) const {
    return vehicleSo ? vehicleSo->GetVehicleByGroupId(group) : std::vector<const Vehicle*>();
}

std::vector<const Vehicle*> VehicleManager::GetLockedVehiclesByGroup(Vehicle::VehicleGroup group) const {
    return vehicleSo ? vehicleSo->GetLockedVehicleByGroupId(group) : std::vector<const Vehicle*>();
}

int VehicleManager::renkSirasiGetir(std::string_view renk) {
    const std::string_view name = renk.substr(0, renk.find(' '));
    for (size_t i = 0; i < PaletteNames.size(); ++i) {
        if (PaletteNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace rw

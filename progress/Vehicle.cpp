/*
 * Makes the Vehicle asset known to the engine: it gives the group values their names, binds each
 * data member to a field name and adds an asset menu entry.
 */
#include "progress/Vehicle.h"

#include "platform/assets/AssetMenu.h"
#include "platform/core/EnumNames.h"
#include "platform/reflect/Reflect.h"

namespace rw {

namespace {
using VehicleGroup = Vehicle::VehicleGroup;
// Each group needs its own pair here; an enumerator added to VehicleGroup without one has no
// registered name.
const EnumRegistration<VehicleGroup> g_groupNames{{VehicleGroup::Base, "Base"},
                                                  {VehicleGroup::Core, "Core"},
                                                  {VehicleGroup::Rare, "Rare"},
                                                  {VehicleGroup::Epic, "Epic"},
                                                  {VehicleGroup::Elite, "Elite"}};
}  // namespace

// The quoted names identify the stored fields and stand apart from the C++ names, so renaming a
// member need not change them.
RW_REFLECT(Vehicle) {
    Field("vehicleName", &Vehicle::vehicleName);
    Field("vehicleId", &Vehicle::vehicleId);
    Field("vehicleSpeed", &Vehicle::vehicleSpeed);
    Field("acceleration", &Vehicle::acceleration);
    Field("vehicleGroup", &Vehicle::vehicleGroup);
    Field("orderInGroup", &Vehicle::orderInGroup);
    Field("vehicleSprite", &Vehicle::vehicleSprite);
    Field("vehicleTemplate", &Vehicle::vehicleTemplate);
    Field("VehicleMaterials", &Vehicle::VehicleMaterials);
}
RW_ASSET_MENU(Vehicle, "Vehicle", "Vehicle", 1);

}  // namespace rw

/*
 * Builds vehicle catalogues in memory from short entries and opens the small level catalogue kept
 * on disk. The entry overload turns its entries into vehicles and hands them to the pointer
 * overload, so both keep the order given.
 */
#include "tests/support/Catalogues.h"

#include <utility>

namespace rw::test {

std::shared_ptr<Vehicle> MakeVehicle(const VehicleEntry& entry) {
    auto vehicle = std::make_shared<Vehicle>();
    vehicle->name = "Vehicle_" + entry.id;
    vehicle->vehicleId = entry.id;
    vehicle->vehicleGroup = entry.group;
    vehicle->orderInGroup = entry.order;
    return vehicle;
}

AssetRef<Vehicles> MakeVehicles(const std::vector<VehicleEntry>& entries) {
    std::vector<std::shared_ptr<Vehicle>> vehicles;
    for (const VehicleEntry& entry : entries) {
        vehicles.push_back(MakeVehicle(entry));
    }
    return MakeVehicles(vehicles);
}

AssetRef<Vehicles> MakeVehicles(const std::vector<std::shared_ptr<Vehicle>>& vehicles) {
    auto catalogue = std::make_shared<Vehicles>();
    for (const std::shared_ptr<Vehicle>& vehicle : vehicles) {
        // The conversion shares ownership of the caller's vehicle and makes no copy of it, so a
        // vehicle should be fully dressed before it is put in.
        catalogue->listVehicles.emplace_back(std::shared_ptr<const Vehicle>(vehicle));
    }
    return AssetRef<Vehicles>(std::shared_ptr<const Vehicles>(std::move(catalogue)));
}

AssetDatabase FlowAssets() {
    return AssetDatabase(std::string(ROADWRIGHT_SOURCE_DIR) + "/tests/data/flow");
}

AssetRef<Levels> LoadFlowLevels(AssetDatabase& assets) {
    return AssetRef<Levels>(assets.Load<Levels>("Levels.json"));
}

}  // namespace rw::test

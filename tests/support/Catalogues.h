#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow/Levels.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetRef.h"
#include "progress/Vehicle.h"
#include "progress/Vehicles.h"

namespace rw::test {

// One vehicle of a catalogue made in code: what the save store and the shop sort by. Everything else keeps the
// default of a fresh Vehicle (no template, no paints).
struct VehicleEntry {
    std::string id;
    Vehicle::VehicleGroup group = Vehicle::VehicleGroup::Base;
    int32_t order = 0;
};

// A vehicle named as the shipped ones are ("Vehicle_13"), for a test to dress further before it goes into a
// catalogue.
std::shared_ptr<Vehicle> MakeVehicle(const VehicleEntry& entry);

// Vehicle catalogues made in code, in the order given (the order of the save store's entries at a first run).
AssetRef<Vehicles> MakeVehicles(const std::vector<VehicleEntry>& entries);
AssetRef<Vehicles> MakeVehicles(const std::vector<std::shared_ptr<Vehicle>>& vehicles);

// The small level catalogue of tests/data/flow: index 0 the test level, 1 and 2 levels "1" and "2", 3 level "53",
// 4 level "54". Loaded through `assets`, which must be FlowAssets() or a database over the same folder.
AssetRef<Levels> LoadFlowLevels(AssetDatabase& assets);
// An asset database over tests/data/flow.
AssetDatabase FlowAssets();

}  // namespace rw::test

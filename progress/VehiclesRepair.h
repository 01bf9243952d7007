#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progress/VehiclesPP.h"

namespace rw {

// Brings a vehicle list read from the store into the shape the game relies on: every vehicle of the catalogue has
// an entry (those added since the list was made join locked), the player owns some vehicle of the catalogue, and
// exactly one vehicle is selected, one the player owns and the catalogue has (so that one can be spawned). Nothing
// the player owned is ever taken away and no entry is removed.
class VehiclesRepair {
public:
    struct Outcome {
        bool changed = false;
        // One line for the log per repair the player would notice; growing with the catalogue is not one.
        std::vector<std::string> notes;
    };

    // `catalogueIds` in catalogue order; empty when no catalogue is known, and then every id counts as one of it.
    static Outcome Repair(VehiclesPP& list, const std::vector<std::string>& catalogueIds, std::string_view starterId);
};

}  // namespace rw

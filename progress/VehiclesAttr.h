#pragma once

#include <string>

namespace rw {

// The saved state of one vehicle. Stored members in this order: vehicleId, isBought, isSelected, renkAlindiMi,
// renkSecildiMi.
struct VehiclesAttr {
    // Equal to the catalogue vehicle's id; compared exactly.
    std::string vehicleId;
    // Owned; a vehicle not bought is locked.
    bool isBought = false;
    // The vehicle the player drives.
    bool isSelected = false;
    // The second paint has been bought.
    bool renkAlindiMi = false;
    // The second paint is the one in use.
    bool renkSecildiMi = false;
};

}  // namespace rw

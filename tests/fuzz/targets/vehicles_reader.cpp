// The saved vehicle list as the store may hold it after any damage: read, repaired against a catalogue, saved and
// read again. Whatever the text, the repaired list owns and selects exactly one vehicle of the catalogue, saves no
// entry without an id, loses no owned vehicle it could read, and reads back cleanly as written.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "progress/VehiclesPP.h"
#include "progress/VehiclesRepair.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rw;
    static const std::vector<std::string> catalogue{"12", "13", "14", "20"};
    const VehiclesPP::Reading reading = VehiclesPP::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.list) {
        Require(!reading.problems.empty());
        return 0;
    }
    VehiclesPP list = *reading.list;
    std::vector<std::string> ownedBefore;
    for (const VehiclesAttr& entry : list.listVehicle) {
        Require(!entry.vehicleId.empty());
        if (entry.isBought) {
            ownedBefore.push_back(entry.vehicleId);
        }
    }
    VehiclesRepair::Repair(list, catalogue, "13");
    int selected = 0;
    for (const VehiclesAttr& entry : list.listVehicle) {
        Require(!entry.vehicleId.empty());
        if (entry.isSelected) {
            ++selected;
            Require(entry.isBought);
            Require(std::find(catalogue.begin(), catalogue.end(), entry.vehicleId) != catalogue.end());
        }
    }
    Require(selected == 1);
    for (const std::string& id : ownedBefore) {
        Require(std::any_of(list.listVehicle.begin(), list.listVehicle.end(),
                            [&id](const VehiclesAttr& entry) { return entry.vehicleId == id && entry.isBought; }));
    }
    const std::string saved = list.ToJsonText();
    const VehiclesPP::Reading again = VehiclesPP::Read(saved);
    Require(again.list && again.problems.empty() && again.list->ToJsonText() == saved);
    return 0;
}

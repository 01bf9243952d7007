#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/VehiclesAttr.h"

namespace rw {

// The saved state of every vehicle, kept as one compact JSON text: {"listVehicle":[{...},{...}]}.
struct VehiclesPP {
    std::vector<VehiclesAttr> listVehicle;

    // What reading a stored text gave (below).
    struct Reading;

    // Compact, members in record order: writing, reading and writing again gives the same text.
    std::string ToJsonText() const;
    // Member order and white space do not matter, missing members keep their empty values and members the record
    // does not have are ignored. What a hand or another program may have written is read for what it plainly
    // means: an id written as a whole number is that number's text, a flag written as 1 or 0, or as the text
    // "true", "false", "yes" or "no", is that flag. Anything else is left at its empty value, and an entry left
    // without an id is dropped, since no vehicle can be told from it; each such repair is noted.
    static Reading Read(std::string_view text);
};

struct VehiclesPP::Reading {
    // Nothing when the text holds no list at all: not JSON, its root not an object, "listVehicle" not a list.
    std::optional<VehiclesPP> list;
    // Why there is no list; or, with a list, each member that could not be read as it stood, one note each
    // ("listVehicle[0].vehicleId: 13, read as "13""). Empty for a list read cleanly.
    std::vector<std::string> problems;
};

}  // namespace rw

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

    // Compact, members in record order: writing, reading and writing again gives the same text.
    std::string ToJsonText() const;
    // Nothing (with the reason in `error`) when the text is not JSON or its root is not an object. Member order and
    // white space do not matter; missing members keep their empty values.
    static std::optional<VehiclesPP> FromJsonText(std::string_view text, std::string* error = nullptr);
};

}  // namespace rw

#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "platform/math/Vector3.h"

// How the physics module writes numbers into its error lines: as short as they read ("1", "-0.5", "nan").
namespace rw::physics_text {

inline std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

inline std::string Vector(const Vector3& value) {
    return "(" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + ")";
}

inline bool IsFinite(const Vector3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

}  // namespace rw::physics_text

#pragma once

#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Sprite.h"
#include "progress/Vehicle.h"

namespace rw {

class Image;
class Label;
class Transform;

// How the shop and the spinner show a vehicle's numbers: its name, a speed bar, an acceleration bar (a shorter
// ramp fills more of it) and one star more than its group's value.
class VehicleStats {
public:
    VehicleStats() = delete;

    // The widgets one info area shows a vehicle with; any of them may be missing.
    struct Widgets {
        Label* name = nullptr;
        Image* speed = nullptr;
        Image* acceleration = nullptr;
        Transform* starParent = nullptr;
        // Index 0 an empty star, 1 a filled one.
        const std::vector<AssetRef<Sprite>>* starSprites = nullptr;
    };

    // (speed - 10) / 25 in 0..1: 10 or less is an empty bar, 35 or more a full one.
    static float SpeedFill(float vehicleSpeed);
    // (1 / ramp seconds - 0.5) / 3 in 0..1: 2 s or more is an empty bar, 2/7 s or less a full one.
    static float AccelerationFill(float acceleration);
    // Star i of the parent (from 0) is filled when i <= the group's value.
    static bool StarFilled(size_t star, Vehicle::VehicleGroup group);

    static void Show(const Vehicle& vehicle, const Widgets& widgets);
};

}  // namespace rw

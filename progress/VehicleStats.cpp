/*
 * Turns a vehicle's speed, ramp time and group into bar fills from 0 to 1 and a row of stars, and
 * writes them to the widgets it is given.
 */
#include "progress/VehicleStats.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace rw {

namespace {
constexpr float SlowestSpeed = 10.0f;
constexpr float SpeedSpan = 25.0f;
}  // namespace

float VehicleStats::SpeedFill(float vehicleSpeed) {
    // A speed of 22.5 gives 12.5 / 25, a half-full bar.
    return Mathf::Clamp01((vehicleSpeed - SlowestSpeed) / SpeedSpan);
}

float VehicleStats::AccelerationFill(float acceleration) {
    // A ramp of no time at all is as quick as a ramp can be.
    if (!(acceleration > 0.0f)) {
        // NaN comes here too, as it fails the comparison above, and gets an empty bar.
        return std::isnan(acceleration) ? 0.0f : 1.0f;
    }
    // A ramp of 0.5 s gives (2 - 0.5) / 3, again half.
    return Mathf::Clamp01((1.0f / acceleration - 0.5f) / 3.0f);
}

bool VehicleStats::StarFilled(size_t star, Vehicle::VehicleGroup group) {
    // Rare is 2, so stars 0, 1 and 2 are filled.
    return static_cast<int64_t>(star) <= static_cast<int64_t>(group);
}

void VehicleStats::Show(const Vehicle& vehicle, const Widgets& widgets) {
    if (widgets.name != nullptr) {
        widgets.name->text = vehicle.vehicleName;
    }
    if (widgets.speed != nullptr) {
        widgets.speed->SetFillAmount(SpeedFill(vehicle.vehicleSpeed));
    }
    if (widgets.acceleration != nullptr) {
        widgets.acceleration->SetFillAmount(AccelerationFill(vehicle.acceleration));
    }
    // Both sprites are needed below; with fewer the stars stay as they are.
    if (widgets.starParent == nullptr || widgets.starSprites == nullptr || widgets.starSprites->size() < 2) {
        return;
    }
    const SceneObject& stars = widgets.starParent->gameObject();
    for (size_t i = 0; i < stars.ChildCount(); ++i) {
        if (Image* star = stars.Child(i)->GetComponent<Image>()) {
            star->sprite = (*widgets.starSprites)[StarFilled(i, vehicle.vehicleGroup) ? 1 : 0];
        }
    }
}

}  // namespace rw

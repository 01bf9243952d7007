/*
 * Decides whether a direction of travel counts for a mark and where the mark lies on a given
 * spline.
 */
#include "platform/splines/PositionTrigger.h"

#include "platform/core/EnumNames.h"

namespace rw {

namespace {
const EnumRegistration<PositionTrigger::Directions> g_directionsNames{
    {PositionTrigger::Directions::Forward, "Forward"},
    {PositionTrigger::Directions::Backward, "Backward"},
    {PositionTrigger::Directions::Both, "Both"},
};
const EnumRegistration<PositionTrigger::PositionMode> g_positionModeNames{
    {PositionTrigger::PositionMode::Relative, "Relative"},
    {PositionTrigger::PositionMode::Distance, "Distance"},
};
}  // namespace

bool PositionTrigger::Accepts(Spline::Direction travel) const {
    const Directions needed = travel == Spline::Direction::Forward ? Directions::Forward : Directions::Backward;
    // The values are bits: Both (3) shares one with Forward (1) and one with Backward (2), while 1
    // & 2 is 0.
    return (static_cast<int32_t>(directions) & static_cast<int32_t>(needed)) != 0;
}

float PositionTrigger::RelativePositionOn(const Spline& spline) const {
    if (positionMode == PositionMode::Distance) {
        // Depends on the spline's length: 50 units is 0.25 on a spline of 200.
        return spline.DistanceToRelative(position);
    }
    return Mathf::Clamp01(position);
}

}  // namespace rw

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/splines/Spline.h"

namespace rw {

// Turns the box collider on its object into a trigger volume that tells the passing car which spline comes next.
//
// A border volume (isMechanism false, tag "BorderCollider") sits at or below the object of the spline it belongs
// to, normally as a child of the spline's object next to its control points. The car takes that spline as its
// next one unless it is already on it, entering it at the beginning when the volume is the first child of its
// parent and at the end (driving backward) otherwise.
//
// A mechanism entry volume (isMechanism true, tag "Mechanism") sits at or below the mechanism's object; the car
// takes `spline` next, entering as `isInBorder` says, and the mechanism above the volume as its current one.
class BorderCollider : public Component {
public:
    using Requires = RequiredComponents<BoxCollider>;

    // Entry volume: the spline the car takes next (set in the asset, may be empty). Border volume: filled before
    // the first frame with the volume's own spline.
    Ref<Spline> spline;
    // Entry volume only: true enters `spline` at 0 driving forward, false at 1 driving backward.
    bool isInBorder = false;
    bool isMechanism = false;

protected:
    void Start() override;
};

}  // namespace rw

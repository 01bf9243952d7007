#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace rw {

class SceneObject;

// Where the shop icon's camera stands to show a whole vehicle from the front three-quarter view, nose to the
// right, and the soft patch of shadow the vehicle leaves on the ground under it.
class IconFraming {
public:
    struct Bounds {
        Vector3 low;
        Vector3 high;
    };
    struct View {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView;
    };

    // Degrees round the vehicle from straight ahead, and down from level.
    static constexpr float Yaw = 38.0f;
    static constexpr float Pitch = 22.0f;
    // A long lens flattens the perspective the way a product shot does.
    static constexpr float FieldOfView = 22.0f;
    // Part of the picture's half-width kept free round the vehicle.
    static constexpr float Margin = 0.08f;

    // The world-space box round every active mesh renderer under `root`, their vertices as drawn.
    static Bounds MeshBounds(const SceneObject& root);
    // A square view that holds the whole box, centred on what it shows.
    static View Frame(const Bounds& bounds);
    // The ground under the vehicle, as a ring of world points round an ellipse a little inside its footprint.
    static std::vector<Vector3> GroundShadow(const Bounds& bounds);
};

}  // namespace rw

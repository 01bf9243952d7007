#pragma once

#include <vector>

#include "aids/IOPosition.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace rw {

template <class T>
struct Reflector;

// A road aligner: holds its object on the line from the marker `first` to the marker `last`, at the fraction `t`
// of the way (clamped to 0..1), but never more than MaxDistance from `first`. Before its first frame it also lists
// the IOPosition of every road piece under `roadParent`, for the designer to read.
class PointToPointMove : public Component {
public:
    static constexpr float MaxDistance = 5.0f;

    // Parent of the road pieces to list. Set per scene.
    Ref<Transform> roadParent;
    // One entry per direct child of roadParent, in child order; empty for a child without an IOPosition.
    std::vector<Ref<IOPosition>> listRoad;
    // Fraction of the way from the first marker to the last. Set per scene.
    float t = 0.0f;
    // The two markers. Set per scene.
    Ref<SceneObject> first;
    Ref<SceneObject> last;
    // The markers' world positions, taken once before the first frame.
    Vector3 firstPoint;
    Vector3 lastPoint;

    // Where `t` puts the object between the two points.
    static Vector3 Goal(const Vector3& from, const Vector3& to, float t);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    friend struct Reflector<PointToPointMove>;

    bool _hasMarkers = false;
};

}  // namespace rw

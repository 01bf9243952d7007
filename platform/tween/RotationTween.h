#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/EasedTween.h"

namespace rw {

class Transform;

// A turn to Euler angles the shortest way round (a turn from a heading of 350 to one of 10 passes 0, never 180).
// The end is written as the Euler angles themselves, so the transform reads back exactly the triple asked for:
// a swing deck at (270, 90, 90) sent to (270, 180, 90) reads a Y of 180 at the end, not an equivalent triple.
class RotationTween final : public EasedTween {
public:
    enum class Frame : int32_t { Local = 0, World = 1 };

    RotationTween(Transform& target, const Vector3& endEulerDegrees, Frame frame);

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    Transform& transform() const;
    void SetEuler(const Vector3& degrees) const;

    Frame _frame;
    Vector3 _endEuler;
    Vector3 _startEuler;
    Quaternion _start;
    Quaternion _end;
};

}  // namespace rw

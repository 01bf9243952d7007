#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/EasedTween.h"

namespace rw {

class Transform;

// A turn by Euler angles, added to the rotation the target has when the tween starts, so a whole turn (360) or
// more goes all the way round instead of standing still. Where the turn adds onto the Euler angles themselves (a
// turn about the parent's vertical, say) the angles accumulate, and at the end the transform reads back exactly
// its start angles plus the turn (each wrapped into [0, 360)).
class RelativeRotationTween final : public EasedTween {
public:
    enum class Frame : int32_t { Local = 0, World = 1 };
    enum class Axes : int32_t {
        Parent = 0,  // about the parent's axes (the world's, for a world turn)
        Own = 1,     // about the object's own axes
    };

    RelativeRotationTween(Transform& target, const Vector3& byEulerDegrees, Frame frame, Axes axes);

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    Transform& transform() const;
    // Local turns and world turns of a root write local Euler angles; world turns under a parent cannot.
    bool WritesLocalEuler() const;

    Frame _frame;
    Axes _axes;
    Vector3 _by;
    Vector3 _startEuler;
    Quaternion _start;
};

}  // namespace rw

#pragma once

#include "platform/math/Vector3.h"
#include "platform/tween/EasedTween.h"

namespace rw {

class Transform;

// Position, local position or local scale of a transform, whole or one axis of it. A one-axis tween writes only its
// axis and leaves the others to whoever else moves them.
class TransformVectorTween final : public EasedTween {
public:
    enum class Property : int32_t { Position = 0, LocalPosition = 1, LocalScale = 2 };
    enum class Axes : int32_t { All = -1, X = 0, Y = 1, Z = 2 };

    TransformVectorTween(Transform& target, Property property, Axes axes, const Vector3& endValue);

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    Transform& transform() const;
    Vector3 Read() const;
    void Write(const Vector3& value) const;

    Property _property;
    Axes _axes;
    Vector3 _start;
    Vector3 _end;
};

}  // namespace rw

/*
 * Animates one vector of a transform between the value read in Begin and the end given at
 * construction. Apply blends the two for the progress it is handed and Write stores the result, so
 * Begin has to run before Apply.
 */
#include "platform/tween/TransformVectorTween.h"

#include "platform/core/Transform.h"

namespace rw {

namespace {
float& AxisOf(Vector3& vector, TransformVectorTween::Axes axis) {
    switch (axis) {
        case TransformVectorTween::Axes::X:
            return vector.x;
        case TransformVectorTween::Axes::Z:
            return vector.z;
        // Y and every other value land here; Apply deals with All before it calls this.
        default:
            return vector.y;
    }
}
}  // namespace

TransformVectorTween::TransformVectorTween(Transform& target, Property property, Axes axes, const Vector3& endValue)
    : _property(property), _axes(axes), _end(endValue) {
    SetTarget(target);
}

// Render only gets here while the target lives.
Transform& TransformVectorTween::transform() const {
    return *static_cast<Transform*>(target());
}

Vector3 TransformVectorTween::Read() const {
    switch (_property) {
        case Property::Position:
            return transform().position();
        case Property::LocalPosition:
            return transform().localPosition();
        case Property::LocalScale:
            return transform().localScale();
    }
    return Vector3::Zero();
}

void TransformVectorTween::Write(const Vector3& value) const {
    switch (_property) {
        case Property::Position:
            transform().SetPosition(value);
            return;
        case Property::LocalPosition:
            transform().SetLocalPosition(value);
            return;
        case Property::LocalScale:
            transform().SetLocalScale(value);
            return;
    }
}

void TransformVectorTween::Begin() {
    _start = Read();
}

void TransformVectorTween::Apply(float progress) {
    // Progress 0 and 1 write the stored values themselves, so rounding in the blend cannot leave
    // the transform slightly off at either end.
    Vector3 value = _end;
    if (progress == 0.0f) {
        value = _start;
    } else if (progress != 1.0f) {
        value = Vector3::LerpUnclamped(_start, _end, progress);
    }
    if (_axes == Axes::All) {
        Write(value);
        return;
    }
    // Read anew each time: if other code has moved Y to 3 while X is tweened, 3 is what goes back
    // for Y.
    Vector3 current = Read();
    AxisOf(current, _axes) = AxisOf(value, _axes);
    Write(current);
}

}  // namespace rw

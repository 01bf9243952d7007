/*
 * Turns a transform from its rotation at Begin to given end angles. Begin has to run before Apply,
 * because it captures the start and builds the end quaternion that Apply interpolates between.
 */
#include "platform/tween/RotationTween.h"

#include "platform/core/Transform.h"
#include "platform/tween/EulerHint.h"

namespace rw {

RotationTween::RotationTween(Transform& target, const Vector3& endEulerDegrees, Frame frame)
    : _frame(frame), _endEuler(endEulerDegrees) {
    SetTarget(target);
}

Transform& RotationTween::transform() const {
    return *static_cast<Transform*>(target());
}

void RotationTween::Begin() {
    const Transform& t = transform();
    _start = _frame == Frame::Local ? t.localRotation() : t.rotation();
    _startEuler = _frame == Frame::Local ? t.localEulerAngles() : t.eulerAngles();
    _end = Quaternion::Euler(_endEuler);
}

void RotationTween::SetEuler(const Vector3& degrees) const {
    Transform& t = transform();
    // A root's world angles are its local ones, so they can be written directly, without going
    // through a quaternion.
    if (_frame == Frame::Local || t.parent() == nullptr) {
        t.SetLocalEulerAngles(degrees);
    } else {
        EulerHint::SetRotation(t, Quaternion::Euler(degrees));
    }
}

void RotationTween::Apply(float progress) {
    if (progress == 1.0f) {
        SetEuler(_endEuler);
        return;
    }
    if (progress == 0.0f) {
        SetEuler(_startEuler);
        return;
    }
    // Unclamped, so an overshooting ease carries the turn past its end: progress 1.1 goes a tenth
    // of the way beyond it.
    const Quaternion rotation = Quaternion::SlerpUnclamped(_start, _end, progress);
    if (_frame == Frame::Local) {
        EulerHint::SetLocalRotation(transform(), rotation);
    } else {
        EulerHint::SetRotation(transform(), rotation);
    }
}

}  // namespace rw

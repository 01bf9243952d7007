#include "platform/tween/RelativeRotationTween.h"

#include "platform/core/Transform.h"
#include "platform/tween/EulerHint.h"

namespace rw {

namespace {
// The accumulated Euler angles are written only when they are the rotation to within this much: a turn about an
// axis that does not add onto the angles falls back to writing the rotation.
constexpr float SameTurnDegrees = 1e-2f;
}  // namespace

RelativeRotationTween::RelativeRotationTween(Transform& target, const Vector3& byEulerDegrees, Frame frame, Axes axes)
    : _frame(frame), _axes(axes), _by(byEulerDegrees) {
    SetTarget(target);
}

Transform& RelativeRotationTween::transform() const {
    return *static_cast<Transform*>(target());
}

bool RelativeRotationTween::WritesLocalEuler() const {
    return _frame == Frame::Local || transform().parent() == nullptr;
}

void RelativeRotationTween::Begin() {
    const Transform& t = transform();
    _start = WritesLocalEuler() ? t.localRotation() : t.rotation();
    _startEuler = t.localEulerAngles();
}

void RelativeRotationTween::Apply(float progress) {
    const Vector3 turned = _by * progress;
    const Quaternion turn = Quaternion::Euler(turned);
    const Quaternion rotation = _axes == Axes::Own ? _start * turn : turn * _start;
    Transform& t = transform();
    if (!WritesLocalEuler()) {
        EulerHint::SetRotation(t, rotation);
        return;
    }
    const Vector3 accumulated = _startEuler + turned;
    if (Quaternion::Approximately(Quaternion::Euler(accumulated), rotation, SameTurnDegrees)) {
        t.SetLocalEulerAngles(accumulated);
        return;
    }
    EulerHint::SetLocalRotation(t, rotation);
}

}  // namespace rw

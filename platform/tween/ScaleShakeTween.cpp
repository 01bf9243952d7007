#include "platform/tween/ScaleShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace rw {

namespace {
// The axes a shake may move: a shake of the Y scale alone draws its directions along Y alone.
Vector3 Masked(const Vector3& direction, const Vector3& strength) {
    return Vector3(strength.x != 0.0f ? direction.x : 0.0f, strength.y != 0.0f ? direction.y : 0.0f,
                   strength.z != 0.0f ? direction.z : 0.0f);
}

float& Slot(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
float At(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
}  // namespace

ScaleShakeTween::ScaleShakeTween(Transform& target, const Vector3& strength, int32_t vibrato, float randomness,
                                 bool fadeOut, ShakeRandomness mode)
    : _strength(strength),
      _vibrato(vibrato),
      _randomness(std::clamp(randomness, 0.0f, 180.0f)),
      _fadeOut(fadeOut),
      _mode(mode) {
    SetTarget(target);
}

Transform& ScaleShakeTween::transform() const {
    return *static_cast<Transform*>(target());
}

Vector3 ScaleShakeTween::RandomDirection() const {
    if (_strength == Vector3::Zero()) {
        return Vector3::Zero();
    }
    // Uniform within the ball, then onto its surface, keeping only the axes that shake.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const Vector3 candidate = Masked(
            Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)), _strength);
        const float squared = candidate.SqrMagnitude();
        if (squared > 1e-4f && squared <= 1.0f) {
            return candidate.Normalized();
        }
    }
    // Never reached in practice; the first axis that shakes will do.
    Vector3 fallback;
    for (int axis = 0; axis < 3; ++axis) {
        if (At(_strength, axis) != 0.0f) {
            Slot(fallback, axis) = 1.0f;
            break;
        }
    }
    return fallback;
}

Vector3 ScaleShakeTween::NextDirection(const Vector3& previous) const {
    if (_mode == ShakeRandomness::Full) {
        return RandomDirection();
    }
    // Back against the last jolt, turned off that line by up to `randomness` about an axis that keeps the turn
    // among the axes that shake (with one axis shaking there is none, and the jolts simply alternate).
    const Vector3 back = -previous;
    const Vector3 axis = Vector3::Cross(back, RandomDirection());
    const float degrees = Random::Range(-_randomness, _randomness);
    if (axis.SqrMagnitude() < 1e-6f || degrees == 0.0f) {
        return back;
    }
    return Masked(Quaternion::AngleAxis(degrees, axis) * back, _strength).Normalized();
}

void ScaleShakeTween::Begin() {
    _base = transform().localScale();
    _written = _base;
    _offset = Vector3::Zero();
    const auto jolts = std::max<int32_t>(1, static_cast<int32_t>(std::lround(_vibrato * duration())));
    _keys.assign(1, Vector3::Zero());
    Vector3 direction = RandomDirection();
    for (int32_t jolt = 0; jolt < jolts; ++jolt) {
        if (jolt > 0) {
            direction = NextDirection(direction);
        }
        const float amplitude = _fadeOut ? static_cast<float>(jolts - jolt) / static_cast<float>(jolts) : 1.0f;
        _keys.push_back(Vector3::Scale(direction, _strength) * amplitude);
    }
    _keys.push_back(Vector3::Zero());
}

Vector3 ScaleShakeTween::OffsetAt(float progress) const {
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    const auto segments = static_cast<float>(_keys.size() - 1);
    const float position = clamped * segments;
    const auto index = std::min(static_cast<size_t>(position), _keys.size() - 2);
    return Vector3::LerpUnclamped(_keys[index], _keys[index + 1], position - static_cast<float>(index));
}

void ScaleShakeTween::Apply(float progress) {
    const Vector3 offset = OffsetAt(progress);
    Transform& t = transform();
    const Vector3 current = t.localScale();
    // Written by someone else since our last frame (another shake, a pop): shake around their value from now on.
    // Otherwise the base stays as read, so the shake ends on the very scale it began at.
    if (current != _written) {
        _base = current - _offset;
    }
    const Vector3 value = _base + offset;
    t.SetLocalScale(value);
    _offset = offset;
    _written = value;
}

}  // namespace rw

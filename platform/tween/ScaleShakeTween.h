#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/tween/EasedTween.h"
#include "platform/tween/TweenOptions.h"

namespace rw {

class Transform;

// A shake of a transform's local scale: a run of jolts away from the scale it had when the shake began and back
// to it. Each jolt stays within `strength` on every axis; with fade-out each is weaker than the one before. The
// jolts are drawn from rw::Random when the shake begins, so a seeded run repeats.
//
// The shake moves the scale by its offset, around whatever the scale is, rather than writing it outright, so two
// shakes of one coin label that overlap still leave it at its own scale when both are over.
class ScaleShakeTween final : public EasedTween {
public:
    // `vibrato`: jolts per second (at least one in all); `randomness`: degrees, 0 to 180.
    ScaleShakeTween(Transform& target, const Vector3& strength, int32_t vibrato, float randomness, bool fadeOut,
                    ShakeRandomness mode);

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    Transform& transform() const;
    Vector3 OffsetAt(float progress) const;
    Vector3 RandomDirection() const;
    Vector3 NextDirection(const Vector3& previous) const;

    Vector3 _strength;
    int32_t _vibrato;
    float _randomness;
    bool _fadeOut;
    ShakeRandomness _mode;
    // Offsets at evenly spaced moments; the first and the last are zero.
    std::vector<Vector3> _keys;
    Vector3 _base;     // the scale the shake moves around
    Vector3 _offset;   // the offset written last
    Vector3 _written;  // the scale written last
};

}  // namespace rw

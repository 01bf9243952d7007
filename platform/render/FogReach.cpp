#include "platform/render/FogReach.h"

#include <algorithm>

namespace rw {

namespace {

// The shader divides by the fog's depth, but never by less than this (a fog that begins where it ends).
constexpr float ShallowestFog = 0.001f;

}  // namespace

FogReach::FogReach(float start, float end) : _complete(start + std::max(end - start, ShallowestFog)) {}

bool FogReach::Hides(const Vector3& eye, const Vector3& centre, float radius) const {
    return Vector3::Distance(eye, centre) - radius >= _complete;
}

}  // namespace rw

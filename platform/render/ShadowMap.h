#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace rw {

// The depth of the scene as the light sees it, for shadows: a square depth texture that the mesh shader samples
// with comparison (filtered, so each tap is already softened).
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // False with a one-line error when the driver does not take the depth framebuffer.
    bool Create(int32_t size, std::string& error);
    // Binds the framebuffer and clears it; the caller draws the casters and then binds its own target again.
    void Begin() const;
    uint32_t texture() const { return _texture; }
    int32_t size() const { return _size; }
    void Abandon();

    // The light's view and projection over what the camera sees from `nearDistance` to `farDistance` along its
    // view (the corners of that slice come from the inverse of its view-projection, which spans `cameraNear` to
    // `cameraFar`), with `casterMargin` of room toward the light for whatever stands outside the view and casts
    // into it. Snapped to whole texels so shadow edges do not crawl as the camera follows the car.
    static Matrix4x4 Fit(const Matrix4x4& inverseViewProjection, float cameraNear, float cameraFar, float farDistance,
                         const Vector3& lightDirection, float casterMargin, int32_t size);

private:
    uint32_t _framebuffer = 0;
    uint32_t _texture = 0;
    int32_t _size = 0;
};

}  // namespace rw

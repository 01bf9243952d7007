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

    // False with a one-line error when the driver does not take the depth framebuffer. Creating again replaces
    // the map with one of the new size.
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
    // The side of a map whose texels are about as fine as the pixels of a window whose longer side is
    // `longestSide` pixels: a power of two from 512 to 2048. A finer map sharpens nothing on screen and costs
    // its area in memory and in depth to fill every frame.
    static int32_t SizeFor(int32_t longestSide);

    static Matrix4x4 Fit(const Matrix4x4& inverseViewProjection, float cameraNear, float cameraFar, float farDistance,
                         const Vector3& lightDirection, float casterMargin, int32_t size);
    // The corners of what the camera sees from its near plane to `farDistance` along its view, in the world: near
    // and far corner of each edge of the view in turn.
    static void SliceCorners(const Matrix4x4& inverseViewProjection, float cameraNear, float cameraFar,
                             float farDistance, Vector3 (&corners)[8]);

private:
    void Delete();

    uint32_t _framebuffer = 0;
    uint32_t _texture = 0;
    int32_t _size = 0;
};

}  // namespace rw

/*
 * Owns the depth texture and framebuffer that shadows are drawn into, and works out the light's
 * matrix for them. Create must succeed before Begin is of use; Begin then opens each shadow pass.
 * Fit and SliceCorners touch no GL state and can be called without a map. Fit must be given the
 * size the map was created with, since it snaps to that map's texels.
 */
#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Gl.h"

namespace rw {

namespace {

// Both are powers of two, so doubling from the smallest lands exactly on the largest and SizeFor
// cannot overshoot it.
constexpr int32_t SmallestSize = 512;
constexpr int32_t LargestSize = 2048;

}  // namespace

ShadowMap::~ShadowMap() {
    Delete();
}

// Zeroing the names makes a second call harmless, which Create and the destructor rely on.
void ShadowMap::Delete() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
    }
    if (_texture != 0) {
        glDeleteTextures(1, &_texture);
    }
    _framebuffer = 0;
    _texture = 0;
    _size = 0;
}

// A longest side of 1000 gives 1024, 1080 gives 2048, and anything larger stays at 2048.
int32_t ShadowMap::SizeFor(int32_t longestSide) {
    int32_t size = SmallestSize;
    while (size < longestSide && size < LargestSize) {
        size *= 2;
    }
    return size;
}

bool ShadowMap::Create(int32_t size, std::string& error) {
    Delete();
    _size = size;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Sixteen bits: the mesh shader's bias is at least half a texel's width of depth (1/4,096 of the range at the
    // largest size), sixteen times the step of 16-bit depth, so more bits would only cost memory and fill.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // With comparison switched on, linear filtering blends the results of four depth tests rather
    // than four depths. A test passes, meaning lit, where the reference depth is no greater than
    // the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    const GLenum noColour = GL_NONE;
    // There is no colour attachment, and a desktop driver may report the framebuffer as incomplete
    // if a draw or read buffer still names one.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is not usable (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

void ShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The viewport stays at the map's size afterwards, so the caller has to set its own again
    // along with its target. The clear only works while depth writes are on.
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Abandon() {
    _framebuffer = 0;
    _texture = 0;
}

void ShadowMap::SliceCorners(const Matrix4x4& inverseViewProjection, float cameraNear, float cameraFar,
                             float farDistance, Vector3 (&corners)[8]) {
    const float span = std::max(cameraFar - cameraNear, 1e-3f);
    // View depth grows evenly along an edge from near to far corner, so one fraction serves all
    // four edges: with planes at 1 and 101, a distance of 26 gives t = 0.25.
    const float t = std::clamp((farDistance - cameraNear) / span, 0.0f, 1.0f);
    int32_t count = 0;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            const Vector3 nearCorner = inverseViewProjection.MultiplyPoint(Vector3(x, y, -1.0f));
            const Vector3 farCorner = inverseViewProjection.MultiplyPoint(Vector3(x, y, 1.0f));
            corners[count++] = nearCorner;
            corners[count++] = Vector3::LerpUnclamped(nearCorner, farCorner, t);
        }
    }
}

Matrix4x4 ShadowMap::Fit(const Matrix4x4& inverseViewProjection, float cameraNear, float cameraFar, float farDistance,
                         const Vector3& lightDirection, float casterMargin, int32_t size) {
    Vector3 corners[8];
    SliceCorners(inverseViewProjection, cameraNear, cameraFar, farDistance, corners);
    Vector3 centre = Vector3::Zero();
    for (const Vector3& corner : corners) {
        centre += corner / 8.0f;
    }
    float radius = 0.0f;
    for (const Vector3& corner : corners) {
        radius = std::max(radius, Vector3::Distance(corner, centre));
    }
    // A sphere round the slice keeps the map's size the same however the camera turns; rounding it up keeps
    // it the same while the slice breathes by a hair.
    radius = std::ceil(std::max(radius, 1.0f) * 4.0f) / 4.0f;
    // The light's view sits at the world's origin and only rotates, so the texel grid below stays
    // put in the world while the camera moves.
    const Matrix4x4 view = Matrix4x4::LookAt(Vector3::Zero(), lightDirection, Vector3::Up());
    Vector3 centreInLight = view.MultiplyPoint3x4(centre);
    // The width of one texel in world units. With a radius of 64 and a size of 1024 it is 0.125,
    // and a centre at 10.3 snaps down to 10.25.
    const float texel = 2.0f * radius / static_cast<float>(std::max(size, 1));
    centreInLight.x = std::floor(centreInLight.x / texel) * texel;
    centreInLight.y = std::floor(centreInLight.y / texel) * texel;
    // The view looks down its negative z axis, so the sign is turned to get a distance. The margin
    // is then taken off the near side only, toward the light.
    const float depth = -centreInLight.z;
    const Matrix4x4 projection =
        Matrix4x4::Ortho(centreInLight.x - radius, centreInLight.x + radius, centreInLight.y - radius,
                         centreInLight.y + radius, depth - radius - casterMargin, depth + radius);
    return projection * view;
}

}  // namespace rw

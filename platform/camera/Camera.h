#pragma once

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Ray.h"

namespace rw {

// The eye the game is seen through, placed by its object's transform (scale ignored): it looks along its +Z
// (forward), its +Y is up on screen and its +X is right. Screen points are pixels from the bottom-left corner of
// a screen of the given size, so the same camera serves the window, a screenshot and a headless run.
//
// Lens values that make no sense (a field of view outside (0, 180), a near plane at or behind the camera, a far
// plane not beyond the near one, an orthographic size not above 0) are reported once and replaced by the
// defaults while they stay wrong.
class Camera : public Component {
public:
    // Vertical, in degrees; perspective only.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the height of the view in world units; orthographic only.
    float orthographicSize = 5.0f;

    // Width over height; 1 for a screen without a usable height.
    static float Aspect(const Vector2& screenSize);

    // World to camera space: the camera at the origin looking down +Z.
    Matrix4x4 ViewMatrix() const;
    // OpenGL's clip matrix for a view space that looks down -Z (depth -1 at the near plane, +1 at the far one).
    // The renderer puts Matrix4x4::Scale(1, 1, -1) between it and ViewMatrix(), as ViewProjectionMatrix does.
    Matrix4x4 ProjectionMatrix(float aspect) const;
    // World to clip space, ready for OpenGL.
    Matrix4x4 ViewProjectionMatrix(float aspect) const;

    // The ray from the near plane through that pixel into the scene (for a tap: the pointer's position). A screen
    // without a usable size is reported and answered with the ray through the middle of the view.
    Ray ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const;
    // Pixels (x, y) where the point shows, and its distance in front of the camera along the camera's forward
    // axis (z, world units). Points with z <= 0 are behind the camera and their x and y mean nothing.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const;

    // The first enabled camera tagged "MainCamera" in the active scene, else the first enabled camera (in
    // creation order); nullptr when there is none.
    static Camera* main();

private:
    struct Lens {
        float fieldOfView;
        float nearClipPlane;
        float farClipPlane;
        float orthographicSize;
    };

    Lens UsableLens() const;
    // Where a screen point lies on the plane one unit in front of the camera (perspective) or on the view's
    // half extents (orthographic), in camera space.
    Vector2 ViewPlanePoint(const Vector2& screenPoint, const Vector2& screenSize, const Lens& lens) const;

    mutable bool _reportedBadLens = false;
};

}  // namespace rw

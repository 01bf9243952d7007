/*
 * Checks which spheres a Frustum keeps when it is built from a perspective camera and from a
 * light's orthographic box. Both matrices share one view, and each test runs a table of spheres
 * through Intersects and compares the answer with the expected one. The cases lie on both sides of
 * the planes, near enough that a wrong plane distance changes an answer.
 */
#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Frustum.h"
#include "tests/platform/math/MathPrinters.h"

namespace rw {
namespace {

struct SphereCase {
    const char* what;
    Vector3 centre;
    float radius;
    bool kept;
};

// From the origin down -Z: a 60 degree square view from 1 to 100 metres, whose side planes stand 5.77 m off the
// axis 10 m out; and a light's box 10 m across from 1 to 20 m.
const Matrix4x4 View = Matrix4x4::LookAt(Vector3::Zero(), Vector3(0.0f, 0.0f, -1.0f), Vector3::Up());
// View has to stay defined above this line and the next, since globals in one file are initialised
// in order of definition.
const Matrix4x4 Camera = Matrix4x4::Perspective(60.0f, 1.0f, 1.0f, 100.0f) * View;
const Matrix4x4 LightBox = Matrix4x4::Ortho(-5.0f, 5.0f, -5.0f, 5.0f, 1.0f, 20.0f) * View;

TEST(FrustumTest, CameraKeepsWhatReachesIntoItsView) {
    // The right plane leans 30 degrees, so a centre lies x * cos 30 - depth * sin 30 outside it:
    // 6.5 at 10 m gives 0.63, within the radius of 1, while 12 gives 5.39.
    const SphereCase cases[] = {
        {"ahead", {0.0f, 0.0f, -10.0f}, 1.0f, true},
        {"behind", {0.0f, 0.0f, 10.0f}, 1.0f, false},
        {"behind, reaching past the near plane", {0.0f, 0.0f, 2.0f}, 3.5f, true},
        {"beyond the far plane", {0.0f, 0.0f, -110.0f}, 5.0f, false},
        {"straddling the far plane", {0.0f, 0.0f, -103.0f}, 5.0f, true},
        {"off to the right", {12.0f, 0.0f, -10.0f}, 1.0f, false},
        {"its edge over the right plane", {6.5f, 0.0f, -10.0f}, 1.0f, true},
        {"below", {0.0f, -12.0f, -10.0f}, 1.0f, false},
        {"above, its edge inside", {0.0f, 6.5f, -10.0f}, 1.0f, true},
    };
    const Frustum frustum(Camera);
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.kept);
    }
}

TEST(FrustumTest, LightBoxKeepsWhatReachesIntoIt) {
    // The sides stand 5 m off the axis: a centre at 7 is 2 m out, more than its radius of 1, while
    // one at 5.5 is only 0.5 m out.
    const SphereCase cases[] = {
        {"inside", {0.0f, 0.0f, -10.0f}, 0.5f, true},
        {"beside", {7.0f, 0.0f, -10.0f}, 1.0f, false},
        {"its edge over the side", {5.5f, 0.0f, -10.0f}, 1.0f, true},
        {"nearer than the box", {0.0f, 0.0f, 1.0f}, 1.5f, false},
        {"beyond the box", {0.0f, 0.0f, -22.0f}, 1.0f, false},
    };
    const Frustum frustum(LightBox);
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.kept);
    }
}

}  // namespace
}  // namespace rw

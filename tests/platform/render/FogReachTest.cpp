#include <gtest/gtest.h>

#include "platform/render/FogReach.h"

namespace rw {
namespace {

TEST(FogReachTest, OnlyASphereWhollyInTheCompleteFogIsHidden) {
    // Fog from 70 m to 190 m, the eye at the origin, spheres straight ahead.
    const FogReach reach(70.0f, 190.0f);
    struct Case {
        const char* what;
        float distance;
        float radius;
        bool hidden;
    };
    const Case cases[] = {
        {"far past the end", 400.0f, 10.0f, true},
        {"its near side on the end", 200.0f, 10.0f, true},
        {"reaching back across the end", 200.0f, 10.5f, false},
        {"in the fading fog", 120.0f, 1.0f, false},
        // The ground under a level: its middle far off, but it reaches the eye.
        {"around the eye", 300.0f, 350.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reach.Hides(Vector3::Zero(), Vector3(0.0f, 0.0f, c.distance), c.radius), c.hidden);
    }
}

TEST(FogReachTest, AFogWithoutDepthIsCompleteJustPastWhereItBegins) {
    // The shader never divides by less than a millimetre of fog, so nothing at its very start is wholly fogged.
    for (const float end : {70.0f, 20.0f}) {
        SCOPED_TRACE(end);
        const FogReach reach(70.0f, end);
        EXPECT_FLOAT_EQ(reach.completeAt(), 70.001f);
        EXPECT_FALSE(reach.Hides(Vector3::Zero(), Vector3(0.0f, 0.0f, 70.0f), 0.0f));
        EXPECT_TRUE(reach.Hides(Vector3::Zero(), Vector3(0.0f, 0.0f, 71.0f), 0.5f));
    }
}

}  // namespace
}  // namespace rw

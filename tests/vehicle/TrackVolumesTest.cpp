/*
 * Checks the components that mark places along a track, each in a bare scene without a car
 * controller. Splines are built in code, a volume, checkpoint or selector is attached, and the
 * result is read from tags and pointers. Border and checkpoint tests step one frame before
 * reading, because these components set themselves up by then; the selector is asked directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineConnection.h"
#include "platform/splines/SplineFollower.h"
#include "tests/support/EngineGlobals.h"
#include "vehicle/BorderCollider.h"
#include "vehicle/CheckPoint.h"
#include "vehicle/ConnectionSelector.h"

namespace rw {
namespace {

class TrackVolumesTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetEngineGlobals(); }

    // Makes a spline from z 0 to 10 with its points as children 0 and 1, so index 1 is the far
    // end. Splines made here lie on top of each other, so tests tell them apart by address.
    Spline& AddSpline(const char* name) {
        SceneObject* object = scene.CreateObject(name);
        for (float z : {0.0f, 10.0f}) {
            SceneObject* point = scene.CreateObject("P", object);
            point->transform().SetPosition(Vector3(0, 0, z));
            point->AddComponent<ControlPoint>();
        }
        return *object->AddComponent<Spline>();
    }

    Scene scene;
};

struct BorderCase {
    const char* name;
    bool isMechanism;
    // Whether the asset names a spline of its own (another road's).
    bool assetSpline;
    const char* expectedTag;
    // 0: none, 1: the road above the volume, 2: the spline the asset named.
    int expectedSpline;
};

class BorderColliderTest : public TrackVolumesTest, public ::testing::WithParamInterface<BorderCase> {};

// The fields are set after AddComponent but before the first frame, which is when they are read. A
// plain border ends up with the road above it even if the asset named another spline, while a
// mechanism entry keeps what it was given, null included.
TEST_P(BorderColliderTest, BeforeTheFirstFrameTagsTheVolumeAndFindsItsSpline) {
    const BorderCase& c = GetParam();
    Spline& road = AddSpline("Road");
    Spline& other = AddSpline("Other");
    // Two levels down: the spline is found on the nearest object above, not only the parent.
    SceneObject* volume = scene.CreateObject("Volume", scene.CreateObject("Group", &road.gameObject()));
    auto* border = volume->AddComponent<BorderCollider>();
    ASSERT_NE(volume->GetComponent<BoxCollider>(), nullptr) << "the volume brings its box";
    border->isMechanism = c.isMechanism;
    border->spline = c.assetSpline ? &other : nullptr;
    scene.StepFrames(1);
    EXPECT_EQ(volume->tag, c.expectedTag);
    EXPECT_TRUE(volume->GetComponent<BoxCollider>()->isTrigger());
    // For example, BorderIgnoresTheAssetSpline is given Other but has expectedSpline 1, so Road is
    // expected.
    const Spline* expected = c.expectedSpline == 1 ? &road : c.expectedSpline == 2 ? &other : nullptr;
    EXPECT_EQ(border->spline.Get(), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BorderColliderTest,
                         ::testing::Values(BorderCase{"Border", false, false, "BorderCollider", 1},
                                           BorderCase{"BorderIgnoresTheAssetSpline", false, true, "BorderCollider", 1},
                                           BorderCase{"EntryKeepsTheAssetSpline", true, true, "Mechanism", 2},
                                           BorderCase{"EntryKeepsAnEmptySpline", true, false, "Mechanism", 0}),
                         [](const ::testing::TestParamInfo<BorderCase>& info) { return info.param.name; });

// Child 1 is the last of the two points, which is why its relative position is 1.
TEST_F(TrackVolumesTest, CheckPointTagsItsPointAndReadsItsPlace) {
    Spline& road = AddSpline("Road");
    SceneObject* marked = road.gameObject().Child(1);
    auto* checkPoint = marked->AddComponent<CheckPoint>();
    scene.StepFrames(1);
    EXPECT_EQ(marked->tag, "CheckPoint");
    EXPECT_EQ(checkPoint->GetSpline(), &road);
    EXPECT_FLOAT_EQ(checkPoint->GetRelativePosition(), 1.0f);
}

// Connection order decides: Third is connected last, so its point is expected for every arrival.
TEST_F(TrackVolumesTest, SelectorTakesTheLastConnectedPointWhereverTheCarCameFrom) {
    Spline& first = AddSpline("First");
    Spline& second = AddSpline("Second");
    Spline& third = AddSpline("Third");
    auto* connection = scene.CreateObject("Junction")->AddComponent<SplineConnection>();
    for (Spline* spline : {&first, &second, &third}) {
        connection->Connect(spline->GetControlPoint(1));
    }
    auto* selector = scene.CreateObject("Selector")->AddComponent<ConnectionSelector>();
    auto* follower = scene.CreateObject("Car")->AddComponent<SplineFollower>();
    // The last round arrives on Third itself and still expects Third's point, so the selector does
    // not skip the road the car came from.
    for (Spline* arrivedOn : {&first, &second, &third}) {
        EXPECT_EQ(selector->SelectConnectedControlPoint(*follower, *connection, *arrivedOn->GetControlPoint(1)),
                  third.GetControlPoint(1));
    }
}

}  // namespace
}  // namespace rw

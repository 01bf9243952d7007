#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace rw::test {
namespace {

// Physics over a level much longer than its pieces: colliders far apart, far from the origin, on both sides of it,
// and ones larger than the rest put together.
class LongLevelTest : public PhysicsFixture {};

// --- The car meeting volumes wherever they stand -----------------------------------------------------------------

struct PlaceCase {
    const char* name;
    Vector3 volume;
    Vector3 size;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class LongLevelPlaceTest : public LongLevelTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LongLevelPlaceTest, CarMeetsAVolumeOnTheStepItArrivesAndLeavesItOnTheStepItGoes) {
    // Volumes all along a road two kilometres long, so that the one under test has neighbours far and near.
    for (int i = -100; i <= 100; ++i) {
        StaticBox("Marker", Vector3(0, 0, 10.0f * static_cast<float>(i) + 5.0f), Vector3::One(), true);
    }
    SceneObject* volume = StaticBox("Volume", GetParam().volume, GetParam().size, true);
    Record(volume);
    SceneObject* car = Car(Vector3(0, 50, 0), Vector3::One());
    Steps(2);
    ASSERT_EQ(log, Lines{});

    car->transform().SetPosition(GetParam().volume);
    Steps(1);
    EXPECT_EQ(log, Lines{"Volume enter Body"});

    car->transform().SetPosition(GetParam().volume + Vector3(0, 0, 0.3f));
    Steps(1);
    EXPECT_EQ(log, Lines{"Volume enter Body"}) << "a small move inside the volume changes nothing";

    car->transform().SetPosition(GetParam().volume + Vector3(0, 2000, 2000));
    Steps(1);
    EXPECT_EQ(log, (Lines{"Volume enter Body", "Volume exit Body"})) << "gone far in one step";

    car->transform().SetPosition(GetParam().volume);
    Steps(1);
    EXPECT_EQ(log, (Lines{"Volume enter Body", "Volume exit Body", "Volume enter Body"})) << "and back";
}

INSTANTIATE_TEST_SUITE_P(Table, LongLevelPlaceTest,
                         ::testing::Values(PlaceCase{"nearTheStart", Vector3(0, 0, 2), Vector3::One()},
                                           PlaceCase{"onACellCorner", Vector3(8, 8, 8), Vector3::One()},
                                           PlaceCase{"behindTheStart", Vector3(-16, -8, -1000), Vector3::One()},
                                           PlaceCase{"farDownTheRoad", Vector3(3, 0, 60000), Vector3::One()},
                                           PlaceCase{"longAcrossManyCells", Vector3(0, 0, 500), Vector3(1, 1, 300)},
                                           PlaceCase{"largerThanTheLevel", Vector3(0, -1, 0),
                                                     Vector3(50000, 4, 50000)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LongLevelTest, ManyMovingVolumesAlongTheRoadMeetTheCarOnlyWhereItIs) {
    // A colour press: every mechanism along the road swings its volume at once, most of them far from the car.
    std::vector<SceneObject*> swinging;
    for (int i = 0; i < 200; ++i) {
        SceneObject* holder = Object("Holder" + std::to_string(i), Vector3(0, 0, 20.0f * static_cast<float>(i)));
        Body(holder, true);
        swinging.push_back(StaticBox("Swing" + std::to_string(i), Vector3(0, 0, 20.0f * static_cast<float>(i) + 3),
                                     Vector3::One(), true, holder));
    }
    Record(swinging[120]);
    Car(Vector3(0, 0, 2400), Vector3::One());
    Steps(1);
    ASSERT_EQ(physics().TouchingPairCount(), 0u);

    // Each volume comes towards its holder in small steps: the car, standing at holder 120, meets only the volume
    // that swings onto it, on the step it arrives.
    for (int step = 1; step <= 20; ++step) {
        const float offset = 3.0f - 0.15f * static_cast<float>(step);
        for (SceneObject* volume : swinging) {
            volume->transform().SetLocalPosition(Vector3(0, 0, offset));
        }
        Steps(1);
        EXPECT_EQ(physics().TouchingPairCount(), offset < 1.0f ? 1u : 0u) << "step " << step;
    }
    EXPECT_EQ(log, Lines{"Swing120 enter Body"});
}

// --- Rays over a long level ---------------------------------------------------------------------------------------

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    // The object hit, or "" for none.
    const char* hits;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class LongLevelRayTest : public LongLevelTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(LongLevelRayTest, HitsTheNearestColliderAlongTheRay) {
    // Posts every 50 units down the road, a post set off to the side far away, and a ground below everything.
    for (int i = 0; i < 40; ++i) {
        StaticBox("Post" + std::to_string(i), Vector3(0, 1, 50.0f * static_cast<float>(i)), Vector3::One(), false);
    }
    StaticBox("Aside", Vector3(5000, 1, 0), Vector3::One(), false);
    StaticBox("Ground", Vector3(0, -10, 0), Vector3(100000, 1, 100000), false);

    RaycastHit hit;
    const bool found = Physics::Raycast(Ray(GetParam().origin, GetParam().direction), hit, GetParam().maxDistance);
    const std::string expected = GetParam().hits;
    ASSERT_EQ(found, !expected.empty());
    if (found) {
        EXPECT_EQ(hit.gameObject->name, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongLevelRayTest,
    ::testing::Values(
        RayCase{"downTheRoadFromBeforeIt", Vector3(0, 1, -500), Vector3(0, 0, 1), Mathf::Infinity, "Post0"},
        RayCase{"downTheRoadFromBetweenPosts", Vector3(0, 1, 1010), Vector3(0, 0, 1), Mathf::Infinity, "Post21"},
        RayCase{"upTheRoadFromBeyondIt", Vector3(0, 1, 9000), Vector3(0, 0, -1), Mathf::Infinity, "Post39"},
        RayCase{"stoppingShortOfTheNextPost", Vector3(0, 1, 1010), Vector3(0, 0, 1), 39.0f, ""},
        RayCase{"acrossTheRoadToTheSide", Vector3(-100, 1, 0), Vector3(1, 0, 0), Mathf::Infinity, "Post0"},
        RayCase{"slantingDownOntoTheGround", Vector3(0, 30, 25), Vector3(0.3f, -1, 0.2f), Mathf::Infinity, "Ground"},
        RayCase{"upIntoTheSky", Vector3(0, 1, 25), Vector3(0, 1, 0), Mathf::Infinity, ""},
        RayCase{"fromFarAwayToTheSidePost", Vector3(9000, 1, 0), Vector3(-1, 0, 0), Mathf::Infinity, "Aside"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test

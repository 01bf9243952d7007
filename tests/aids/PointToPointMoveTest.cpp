/*
 * Tests of an aid that places its object on the line between two markers, the share `t` of the way
 * along but at most five units from the first, and that gathers the roads under a parent into a
 * list. The markers and fields are set before the first step, in which the component reads them.
 * The last two tests also cover the entry and exit points that each road reads from its two
 * children, and the errors logged when markers are lacking.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "aids/IOPosition.h"
#include "aids/PointToPointMove.h"
#include "tests/aids/AidsFixture.h"

namespace rw::test {
namespace {

struct AlignCase {
    const char* name;
    Vector3 first;
    Vector3 last;
    float t;
    Vector3 expected;
};

void PrintTo(const AlignCase& value, std::ostream* out) {
    *out << value.name;
}

// In the slanted case the markers are (0, 12, 16) apart, a distance of 20. Three quarters of that
// is 15, which is capped at 5, and 5 along (0, 0.6, 0.8) from (1, 2, 3) gives (1, 5, 7). A `t`
// outside 0 to 1 is held at the nearer marker. Markers in one place leave no direction to follow,
// and the object must still land on them.
const AlignCase Aligns[] = {
    {"twentyApartHalfWay", {0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, 0.5f, {5.0f, 0.0f, 0.0f}},
    {"eightApartHalfWay", {0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 0.5f, {4.0f, 0.0f, 0.0f}},
    {"slantedAndCapped", {1.0f, 2.0f, 3.0f}, {1.0f, 14.0f, 19.0f}, 0.75f, {1.0f, 5.0f, 7.0f}},
    {"exactlyFiveAway", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, 0.5f, {0.0f, 0.0f, 5.0f}},
    {"belowZeroOnTheFirst", {2.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, -0.5f, {2.0f, 0.0f, 0.0f}},
    {"aboveOneOnTheLast", {2.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, 1.5f, {6.0f, 0.0f, 0.0f}},
    {"markersTogether", {3.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 3.0f}, 0.5f, {3.0f, 3.0f, 3.0f}},
};

class PointToPointMoveTest : public AidsFixture, public ::testing::WithParamInterface<AlignCase> {};

// The markers are read once: moving them afterwards leaves the object where they were.
TEST_P(PointToPointMoveTest, HoldsItsObjectOnTheLineButAtMostFiveFromTheFirstMarker) {
    // Starts far from all the lines in the table, so a match proves that the object was moved.
    auto* move = Object("Aligned", Vector3(50.0f, 50.0f, 50.0f))->AddComponent<PointToPointMove>();
    move->first = Object("First", GetParam().first);
    move->last = Object("Last", GetParam().last);
    move->t = GetParam().t;
    Steps(1);
    move->last->transform().SetPosition(Vector3(-100.0f, 0.0f, 0.0f));
    Steps(1);
    ExpectNear(move->transform().position(), GetParam().expected, 1e-4f, "position");
    ExpectNear(move->firstPoint, GetParam().first, 0.0f, "firstPoint");
    ExpectNear(move->lastPoint, GetParam().last, 0.0f, "lastPoint");
}

INSTANTIATE_TEST_SUITE_P(Table, PointToPointMoveTest, ::testing::ValuesIn(Aligns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AidsFixture, TheRoadListTakesEveryChildInOrderAfterWhatWasThere) {
    SceneObject* roads = Object("Roads", Vector3::Zero());
    SceneObject* withMarkers = Object("Road_01", Vector3(0.0f, 0.0f, 0.0f), roads);
    Object("In", Vector3(0.0f, 0.0f, 0.0f), withMarkers);
    Object("Out", Vector3(0.0f, 0.0f, 20.0f), withMarkers);
    auto* firstRoad = withMarkers->AddComponent<IOPosition>();
    Object("Decoration", Vector3::Zero(), roads);
    SceneObject* turned = Object("Road_02", Vector3(0.0f, 0.0f, 20.0f), roads);
    // The road is turned before its markers are placed by world position, so their local positions
    // differ from the ones expected below, which are in world space.
    turned->transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    Object("In", Vector3(0.0f, 0.0f, 20.0f), turned);
    Object("Out", Vector3(10.0f, 0.0f, 30.0f), turned);
    auto* secondRoad = turned->AddComponent<IOPosition>();

    auto* move = Object("Aligned", Vector3::Zero())->AddComponent<PointToPointMove>();
    move->first = Object("First", Vector3::Zero());
    move->last = Object("Last", Vector3(1.0f, 0.0f, 0.0f));
    move->roadParent = &roads->transform();
    move->listRoad = {secondRoad};
    Steps(1);

    // The entry set by hand stays first and each child adds one after it. The decoration has no
    // IOPosition and gives an empty entry, and the second road stands twice because repeats are
    // kept.
    const std::vector<Ref<IOPosition>> expected = {secondRoad, firstRoad, nullptr, secondRoad};
    EXPECT_EQ(move->listRoad, expected);
    ExpectNear(firstRoad->outPosition, Vector3(0.0f, 0.0f, 20.0f), 1e-5f, "first road out");
    ExpectNear(secondRoad->inPosition, Vector3(0.0f, 0.0f, 20.0f), 1e-5f, "second road in");
    ExpectNear(secondRoad->outPosition, Vector3(10.0f, 0.0f, 30.0f), 1e-5f, "second road out");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AidsFixture, BrokenSetUpsAreNamed) {
    SceneObject* lonely = Object("Lonely", Vector3::Zero());
    Object("In", Vector3(1.0f, 0.0f, 0.0f), lonely);
    lonely->AddComponent<IOPosition>();
    auto* move = Object("Aligned", Vector3(7.0f, 0.0f, 0.0f))->AddComponent<PointToPointMove>();
    move->first = Object("First", Vector3::Zero());
    // Two steps, yet one line for each fault: the errors must not come again every frame.
    Steps(2);
    ExpectNear(move->transform().position(), Vector3(7.0f, 0.0f, 0.0f), 0.0f, "left where it was");
    EXPECT_EQ(log.Texts(Log::Level::Error),
              (std::vector<std::string>{
                  "IOPosition on 'Lonely' needs two child objects, its entry and its exit marker, in that order.",
                  "PointToPointMove on 'Aligned' needs both markers, first and last."}));
}

}  // namespace
}  // namespace rw::test

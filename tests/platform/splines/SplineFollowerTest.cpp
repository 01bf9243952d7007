/*
 * Steps a scene through simulated time and checks where a follower ends up, which way it faces and
 * which events it raises. A test lays a road with MakeSpline, puts a car on it with MakeFollower,
 * subscribes a Listener where events matter, and then calls RunSeconds, which is what makes time
 * pass. The Listener can also change the follower's speed or road from inside an event, so what
 * happens within a single step is tested too. Expected places come from speed times time divided
 * by road length. Looped cases share one scene, so each builds its own follower and listener.
 */
#include "platform/splines/SplineFollower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/splines/ConnectedPointSelector.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/SplineConnection.h"
#include "tests/platform/splines/SplineScene.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::ExpectNear;
using test::MakeSpline;
using test::QuarterCircle;
using test::ResetEngineGlobals;
using Direction = Spline::Direction;

// Where the object stands after each fixed step; added after the follower, so it runs after it.
class PathRecorder : public Component {
public:
    // One entry per fixed step, so the size also tells how many fixed steps a run contained.
    std::vector<Vector3> positions;

protected:
    void FixedUpdate() override { positions.push_back(transform().position()); }
};

// Keeps a copy of each event it hears and can act on the follower from inside the event, while the
// follower is still in the middle of its step. Both reactions are off as long as their pointers
// are null.
class Listener : public Component {
public:
    std::vector<SplineMoveEventArgs> heard;
    SplineFollower* stopOnHearing = nullptr;
    // Switches the follower over once, the way the car takes the next road at the end of its own.
    SplineFollower* switchOnHearing = nullptr;
    // Used only when switchOnHearing is set. It is also the road on which no further switch is
    // made.
    Spline* nextSpline = nullptr;
    float nextPosition = 0.0f;
    Direction nextDirection = Direction::Forward;

    // The event is stored before either reaction runs, so the tests can still count and inspect an
    // event whose handler stopped or moved the follower.
    void Heard(const SplineMoveEventArgs& args) {
        heard.push_back(args);
        if (stopOnHearing != nullptr) {
            stopOnHearing->speed = 0.0f;
        }
        // The follower raises its end event on the next road as well. Without the comparison, that
        // second arrival would put it back at the entry of the same road and it would never come
        // to rest at the far end.
        if (switchOnHearing != nullptr && args.spline != nextSpline) {
            switchOnHearing->SetSpline(nextSpline, nextPosition, nextDirection);
        }
    }
};

class SplineFollowerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }

    // Makes a new car on each call, so several followers can live in one scene. No frame runs
    // between SetSpline and the assignment of speed, so the first step already uses both.
    SplineFollower* MakeFollower(Spline* spline, float position, Direction direction, float speed) {
        SceneObject* car = scene.CreateObject("Car");
        auto* follower = car->AddComponent<SplineFollower>();
        follower->SetSpline(spline, position, direction);
        follower->speed = speed;
        return follower;
    }
    // Gives the listener an object of its own, so what it heard can still be read after the car or
    // the road is destroyed. Call it before RunSeconds, as arrivals before the subscription are
    // not recorded.
    Listener* ListenToEnd(SplineFollower* follower) {
        auto* listener = scene.CreateObject("Listener")->AddComponent<Listener>();
        follower->OnEndReached.Subscribe<&Listener::Heard>(listener);
        return listener;
    }
    // Counts frames at 60 per second. Adding 0.5 before the cast rounds to the nearest frame, so
    // 0.05 s gives 3 frames even if the product comes out slightly below 3.
    void RunSeconds(float seconds) { scene.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Scene scene;
};

// One road and one way of driving it. The start must leave room for a full second of travel: a
// follower that reached the end would stand there, and its last steps would measure zero.
struct SpeedCase {
    const char* name;
    std::vector<Vector3> points;
    float start;
    Direction direction;
    float speed;
};

class SplineFollowerSpeedTest : public SplineFollowerTest, public ::testing::WithParamInterface<SpeedCase> {};

// The car's pace on the road is what the designer asked for, on bends and uneven point spacing too.
TEST_P(SplineFollowerSpeedTest, CoversTheDistanceAskedForEveryStep) {
    const SpeedCase& c = GetParam();
    Spline* spline = MakeSpline(scene, c.points);
    SplineFollower* follower = MakeFollower(spline, c.start, c.direction, c.speed);
    auto* recorder = follower->gameObject().AddComponent<PathRecorder>();
    RunSeconds(1.0f);

    // 60 frames make one second, which must hold exactly 50 fixed steps of 0.02 s. The assertion
    // is fatal because the distances below mean little with another number of steps.
    ASSERT_EQ(recorder->positions.size(), 50u);
    // At 8 m/s and 0.02 s this is 0.16 m, and the 0.5% tolerance then allows 0.0008 m.
    const float stepDistance = c.speed * Time::fixedDeltaTime;
    // The recorder's first entry is taken after the first step, so the starting point has to come
    // from the spline for that step to be measured too.
    Vector3 previous = spline->EvaluatePosition(c.start);
    float travelled = 0.0f;
    for (size_t i = 0; i < recorder->positions.size(); ++i) {
        // This is the straight line between two places, not the arc. On a bend of radius 10 a
        // chord of 0.16 m is shorter than its arc by far less than the tolerance.
        const float step = Vector3::Distance(previous, recorder->positions[i]);
        EXPECT_NEAR(step, stepDistance, 0.005f * stepDistance) << "step " << i;
        travelled += step;
        previous = recorder->positions[i];
    }
    EXPECT_NEAR(travelled, c.speed, 0.005f * c.speed) << "one second of driving";
    // Direction is used as a sign here, so this relies on Forward being 1 and Backward being -1.
    // On the quarter turn of about 15.7 m, 8 m is 0.509 of the road, so the backward case goes
    // from 1.0 to about 0.491.
    EXPECT_NEAR(follower->position, c.start + static_cast<float>(c.direction) * c.speed / spline->Length(), 1e-3f);
}

// The straight distances between these points are about 4, 5.8, 6.3 and 9.1, so a follower that
// went by point index instead of by distance would change pace at each point.
const std::vector<Vector3> SBend{{0, 0, 0}, {0, 0, 4}, {3, 0, 9}, {9, 0, 11}, {10, 0, 20}};
const std::vector<Vector3> ClimbingTurn{{0, 0, 0}, {5, 2, 5}, {0, 4, 10}, {-5, 6, 5}};

// GoogleTest builds the test names from these strings, so they have to be unique and made of
// letters, digits or underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    Roads, SplineFollowerSpeedTest,
    ::testing::Values(SpeedCase{"QuarterTurnForward", QuarterCircle(10, 3), 0.0f, Direction::Forward, 8.0f},
                      SpeedCase{"QuarterTurnBackward", QuarterCircle(10, 4), 1.0f, Direction::Backward, 8.0f},
                      SpeedCase{"SBendForward", SBend, 0.1f, Direction::Forward, 5.0f},
                      SpeedCase{"SBendBackwardSlow", SBend, 0.9f, Direction::Backward, 3.0f},
                      SpeedCase{"ClimbingTurn", ClimbingTurn, 0.0f, Direction::Forward, 8.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The road is about 15.7 m long, so the last 0.2 of it is about 3.1 m and takes 0.4 s at 8 m/s.
// The rest of the two seconds is spent standing at the end, where a repeated event would show up.
TEST_F(SplineFollowerTest, RaisesEndReachedOnceOnEachArrival) {
    const struct {
        float start;
        Direction direction;
        float end;
    } cases[] = {{0.8f, Direction::Forward, 1.0f}, {0.2f, Direction::Backward, 0.0f}};
    for (const auto& c : cases) {
        Spline* spline = MakeSpline(scene, QuarterCircle(10, 3));
        SplineFollower* follower = MakeFollower(spline, c.start, c.direction, 8.0f);
        Listener* listener = ListenToEnd(follower);
        RunSeconds(2.0f);

        ASSERT_EQ(listener->heard.size(), 1u) << "clamped at the end, not raised again while standing there";
        EXPECT_EQ(listener->heard[0].spline, spline);
        EXPECT_EQ(listener->heard[0].follower, follower);
        EXPECT_EQ(listener->heard[0].trigger, nullptr);
        // Compared exactly, without a tolerance: the follower has to be clamped to 1 or 0 itself,
        // not left at the sum of its steps. The event must already carry the clamped value.
        EXPECT_EQ(listener->heard[0].position, c.end);
        EXPECT_EQ(listener->heard[0].direction, c.direction);
        EXPECT_EQ(follower->position, c.end);
        ExpectNear(follower->transform().position(), spline->EvaluatePosition(c.end), 1e-4f, "stands at the end");

        // Turning round for 0.5 s takes it 4 m back, which is well short of the other end. The
        // following second covers up to 8 m, enough to arrive again, so exactly one more event is
        // due.
        follower->direction = c.direction == Direction::Forward ? Direction::Backward : Direction::Forward;
        RunSeconds(0.5f);
        follower->direction = c.direction;
        RunSeconds(1.0f);
        EXPECT_EQ(listener->heard.size(), 2u) << "back and there again is a new arrival";
    }
}

// One trigger on a 10 m straight road, driven for one second. At 4 m/s the follower covers 0.4 of
// the road, so a start at 0.3 reaches 0.7: past a mark at 0.5 but short of one at 0.8.
struct TriggerCase {
    const char* what;
    PositionTrigger::Directions directions;
    PositionTrigger::PositionMode mode;
    float triggerPosition;
    float start;
    Direction travel;
    float speed;
    size_t expectedPasses;
};

// The mark a step starts from does not count as passed, but the mark a step ends on does. That is
// why leaving from 0.3 raises nothing, while arriving at a mark on 1.0 raises one event.
TEST_F(SplineFollowerTest, PositionTriggersFireWhenPassedInTheirDirections) {
    using Dirs = PositionTrigger::Directions;
    constexpr auto Relative = PositionTrigger::PositionMode::Relative;
    const TriggerCase cases[] = {
        {"forward-only, passed forward", Dirs::Forward, Relative, 0.5f, 0.3f, Direction::Forward, 4.0f, 1},
        {"forward-only, passed backward", Dirs::Forward, Relative, 0.5f, 0.7f, Direction::Backward, 4.0f, 0},
        {"backward-only, passed forward", Dirs::Backward, Relative, 0.5f, 0.3f, Direction::Forward, 4.0f, 0},
        {"backward-only, passed backward", Dirs::Backward, Relative, 0.5f, 0.7f, Direction::Backward, 4.0f, 1},
        {"both, passed forward", Dirs::Both, Relative, 0.5f, 0.3f, Direction::Forward, 4.0f, 1},
        {"both, passed backward", Dirs::Both, Relative, 0.5f, 0.7f, Direction::Backward, 4.0f, 1},
        {"standing on it", Dirs::Both, Relative, 0.3f, 0.3f, Direction::Forward, 0.0f, 0},
        {"leaving from on it", Dirs::Both, Relative, 0.3f, 0.3f, Direction::Forward, 4.0f, 0},
        {"not reached", Dirs::Both, Relative, 0.8f, 0.3f, Direction::Forward, 4.0f, 0},
        {"on the end it arrives at", Dirs::Forward, Relative, 1.0f, 0.7f, Direction::Forward, 4.0f, 1},
        {"given as a distance", Dirs::Both, PositionTrigger::PositionMode::Distance, 5.0f, 0.3f, Direction::Forward,
         4.0f, 1},
    };
    for (const auto& c : cases) {
        Spline* spline = MakeSpline(scene, {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
        SplineFollower* follower = MakeFollower(spline, c.start, c.travel, c.speed);
        PositionTrigger& trigger = follower->AddTrigger("Mark", c.triggerPosition, c.directions);
        // Set before the first step, so the position is never read in the wrong mode while
        // driving. In Distance mode 5.0 means 5 m along the road, which is 0.5 of its length.
        trigger.positionMode = c.mode;
        auto* listener = scene.CreateObject("Listener")->AddComponent<Listener>();
        trigger.OnPassed.Subscribe<&Listener::Heard>(listener);
        RunSeconds(1.0f);

        ASSERT_EQ(listener->heard.size(), c.expectedPasses) << c.what;
        for (const SplineMoveEventArgs& args : listener->heard) {
            EXPECT_EQ(args.trigger, &trigger) << c.what;
            EXPECT_EQ(args.direction, c.travel) << c.what;
            // Two checks on purpose: the first ties the event to the trigger's own conversion, and
            // the second ties it to a number worked out by hand, so an error in that conversion
            // cannot hide itself.
            EXPECT_NEAR(args.position, trigger.RelativePositionOn(*spline), 1e-6f) << c.what;
            EXPECT_NEAR(args.position, c.mode == PositionTrigger::PositionMode::Distance ? 0.5f : c.triggerPosition,
                        1e-6f)
                << c.what;
        }
    }
}

// The car waits on a lift by stopping in its "Waiting" handler: it must stand on the mark, not a step past it.
TEST_F(SplineFollowerTest, AHandlerThatStopsTheFollowerLeavesItOnTheMark) {
    // The numbers put the mark inside a step. Each step is 0.14 m, or 0.014 of the road, and the
    // mark is 0.2 away, so 14 steps reach 0.496 and the fifteenth would end at 0.51 if the stop
    // did not cut it short.
    Spline* spline = MakeSpline(scene, {{0, 0, 0}, {0, 0, 10}});
    SplineFollower* follower = MakeFollower(spline, 0.3f, Direction::Forward, 7.0f);
    PositionTrigger& waiting = follower->AddTrigger("Waiting", 0.5f, PositionTrigger::Directions::Both);
    // Lies at the same position as the first, so one step would pass both. The reference to the
    // first trigger is used after this call, so adding a trigger must not move the ones already
    // there.
    PositionTrigger& later = follower->AddTrigger("Later", 0.5f, PositionTrigger::Directions::Both);
    auto* listener = scene.CreateObject("Listener")->AddComponent<Listener>();
    listener->stopOnHearing = follower;
    waiting.OnPassed.Subscribe<&Listener::Heard>(listener);
    later.OnPassed.Subscribe<&Listener::Heard>(listener);
    RunSeconds(1.0f);

    ASSERT_EQ(listener->heard.size(), 1u) << "the stop ends the step, so the second mark is not passed";
    EXPECT_EQ(follower->position, 0.5f);
    ExpectNear(follower->transform().position(), {0, 0, 5}, 1e-5f, "on the mark");

    // Starting again from exactly 0.5, neither trigger may fire, or a handler that stops the car
    // would hold it there for good. One second at 7 m/s is more than the 5 m left, so the follower
    // reaches the end.
    follower->speed = 7.0f;
    listener->stopOnHearing = nullptr;
    RunSeconds(1.0f);
    EXPECT_EQ(listener->heard.size(), 1u) << "driving off the mark it stands on does not pass it";
    EXPECT_GT(follower->position, 0.9f);
}

// The facing is the sign of direction times speed, and with speed 0 it is the sign of direction
// alone. So Forward at -2 faces backward just as Backward at 2 does.
TEST_F(SplineFollowerTest, FacesTheWayItTravelsWithTheRoadsUp) {
    const struct {
        Direction direction;
        float speed;
        float facing;
    } cases[] = {{Direction::Forward, 0.0f, 1.0f},
                 {Direction::Backward, 0.0f, -1.0f},
                 {Direction::Backward, 2.0f, -1.0f},
                 {Direction::Forward, -2.0f, -1.0f}};
    for (const auto& c : cases) {
        Spline* spline = MakeSpline(scene, QuarterCircle(10, 3));
        // With three evenly spread points, point 1 lies at 0.5, where the follower starts. The
        // short run moves it 0.2 m at most, so it is still in the banked part when its up vector
        // is checked.
        spline->GetControlPoint(1)->transform().SetLocalEulerAngles({0, 0, -20});  // banked into the bend
        SplineFollower* follower = MakeFollower(spline, 0.5f, c.direction, c.speed);
        RunSeconds(0.1f);
        const Transform& car = follower->transform();
        ExpectNear(car.forward(), spline->EvaluateTangent(follower->position) * c.facing, 1e-3f, "forward");
        ExpectNear(car.up(), spline->EvaluateUp(follower->position), 1e-3f, "up");
        EXPECT_GT(car.up().x, 0.1f) << "banked";
    }
}

// At speed 0 the position on the road does not change, yet the car has to rise with the lift. The
// follower must therefore place itself on each step, not only when it advances.
TEST_F(SplineFollowerTest, ASplineUnderARisingParentCarriesTheFollower) {
    for (float speed : {0.0f, 4.0f}) {
        SceneObject* lift = scene.CreateObject("Lift");
        Spline* spline = MakeSpline(scene, {{0, 0, 0}, {0, 0, 10}}, lift);
        SplineFollower* follower = MakeFollower(spline, 0.5f, Direction::Forward, speed);
        for (int floor = 1; floor <= 10; ++floor) {
            lift->transform().SetPosition({0, static_cast<float>(floor), 0});
            // Three frames are 0.05 s, so at least two fixed steps run after each rise and the
            // follower has time to catch up with the road before it is checked.
            RunSeconds(0.05f);
            const Vector3 car = follower->transform().position();
            EXPECT_NEAR(car.y, static_cast<float>(floor), 1e-4f) << "speed " << speed;
            ExpectNear(car, spline->EvaluatePosition(follower->position), 1e-4f, "on the road");
        }
        // Ten floors of 0.05 s make 0.5 s. At 4 m/s that is 2 m of the 10 m road, so the position
        // goes from 0.5 to 0.7. The height gained must not count as distance driven.
        EXPECT_NEAR(follower->position, 0.5f + speed * 0.5f / 10.0f, 1e-3f) << "kept its pace while carried";
    }
}

// Time spent disabled is not made up afterwards. Half a second at 5 m/s reaches 0.25, the disabled
// second adds nothing, and another half second reaches 0.5.
TEST_F(SplineFollowerTest, ADisabledFollowerStaysWhereItIs) {
    Spline* spline = MakeSpline(scene, {{0, 0, 0}, {0, 0, 10}});
    SplineFollower* follower = MakeFollower(spline, 0.0f, Direction::Forward, 5.0f);
    RunSeconds(0.5f);
    const Vector3 parked = follower->transform().position();
    const float parkedAt = follower->position;

    follower->SetEnabled(false);
    RunSeconds(1.0f);
    EXPECT_EQ(follower->position, parkedAt);
    EXPECT_EQ(follower->transform().position(), parked);

    follower->SetEnabled(true);
    RunSeconds(0.5f);
    EXPECT_NEAR(follower->position, 0.5f, 1e-3f) << "drives on when enabled again";
}

TEST_F(SplineFollowerTest, ADestroyedSplineLeavesTheFollowerStandingUntilItGetsAnother) {
    test::LogCapture log;
    Spline* road = MakeSpline(scene, {{0, 0, 0}, {0, 0, 10}}, nullptr, "Road");
    Spline* other = MakeSpline(scene, {{5, 0, 0}, {5, 0, 10}}, nullptr, "Other");
    SplineFollower* follower = MakeFollower(road, 0.5f, Direction::Forward, 8.0f);
    Listener* listener = ListenToEnd(follower);

    scene.Destroy(&road->gameObject());
    // Lets the destruction take effect before the stopping place is noted. At 8 m/s the remaining
    // 5 m would take 0.625 s, so the two seconds that follow are long enough for a wrongly raised
    // end event to be heard.
    RunSeconds(0.1f);
    EXPECT_FALSE(follower->spline) << "reads as none";
    const Vector3 stoppedAt = follower->transform().position();
    RunSeconds(2.0f);
    EXPECT_EQ(follower->transform().position(), stoppedAt);
    EXPECT_TRUE(listener->heard.empty()) << "no end reached on a road that is gone";
    EXPECT_TRUE(log.Lines().empty());

    follower->SetSpline(other, 0.0f, Direction::Forward);
    RunSeconds(0.5f);
    ExpectNear(follower->transform().position(), {5, 0, 4}, 1e-2f, "follows the new one");
}

// entry is where the follower joins the next road and direction is how it drives along it. A road
// laid against the travel is joined at 1 and driven Backward.
struct NextRoadCase {
    const char* what;
    std::vector<Vector3> next;
    float entry;
    Direction direction;
};

class SplineNextRoadTest : public SplineFollowerTest, public ::testing::WithParamInterface<NextRoadCase> {};

// The car's end-of-road handler puts it on the next road, which may be laid either way round.
TEST_P(SplineNextRoadTest, TheEndHandlerCanPutTheFollowerOnTheNextRoad) {
    const NextRoadCase& c = GetParam();
    Spline* first = MakeSpline(scene, {{0, 0, 0}, {0, 0, 10}}, nullptr, "First");
    Spline* next = MakeSpline(scene, c.next, nullptr, "Next");
    SplineFollower* follower = MakeFollower(first, 0.5f, Direction::Forward, 8.0f);
    Listener* listener = ListenToEnd(follower);
    listener->switchOnHearing = follower;
    listener->nextSpline = next;
    listener->nextPosition = c.entry;
    listener->nextDirection = c.direction;

    // The first road has 5 m left, which takes about 0.625 s, so nearly 3 m of the second are
    // driven on the next road. The check asks for just over 2 m, so it does not depend on what
    // becomes of the rest of the step in which the switch happens.
    RunSeconds(1.0f);
    EXPECT_EQ(follower->spline.Get(), next);
    EXPECT_EQ(follower->direction, c.direction);
    EXPECT_GT(follower->transform().position().x, 2.0f) << "driving on along +X";
    ExpectNear(follower->transform().forward(), Vector3::Right(), 1e-3f, "heading +X either way");

    RunSeconds(2.0f);
    // One arrival on each road. The subscription belongs to the follower and not to the road, so
    // it still works after the switch, and joining a road at one of its ends does not count as an
    // arrival.
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1].spline, next);
    EXPECT_EQ(listener->heard[1].direction, c.direction);
    ExpectNear(follower->transform().position(), {10, 0, 10}, 1e-4f, "at the far end of the next road");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SplineNextRoadTest,
    ::testing::Values(NextRoadCase{"LaidOnward", {{0, 0, 10}, {10, 0, 10}}, 0.0f, Direction::Forward},
                      NextRoadCase{"LaidTheOtherWay", {{10, 0, 10}, {0, 0, 10}}, 1.0f, Direction::Backward}),
    [](const auto& info) { return std::string(info.param.what); });

// Stands in for the selection rule: it answers as the test tells it to and records who asked, at
// which connection and from which point.
class RecordingSelector : public ConnectedPointSelector {
public:
    enum class Choice : int32_t { Last = 0, Current = 1 };
    Choice choice = Choice::Last;
    struct Call {
        SplineFollower* caller;
        SplineConnection* connection;
        ControlPoint* current;
    };
    std::vector<Call> calls;
    // When set, it overrides choice and is returned even though it does not belong to the
    // connection.
    ControlPoint* loose = nullptr;

    ControlPoint* SelectConnectedControlPoint(SplineFollower& caller, SplineConnection& connection,
                                              ControlPoint& currentControlPoint) override {
        calls.push_back({&caller, &connection, &currentControlPoint});
        if (loose != nullptr) {
            return loose;
        }
        // Last means the point connected most recently, so a test has to connect the branch after
        // the main road. Current returns the point the follower came in on, which keeps it on its
        // own road.
        return choice == Choice::Last ? connection.connectedControlPoints.back().Get() : &currentControlPoint;
    }
};

// The initializers run in order while the fixture is constructed, after the base class has made
// the scene and before SetUp is called.
class SplineJunctionTest : public SplineFollowerTest {
protected:
    Spline* main = MakeSpline(scene, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, nullptr, "Main");
    SplineConnection* junction = scene.CreateObject("Junction")->AddComponent<SplineConnection>();
    RecordingSelector* selector = scene.CreateObject("Selector")->AddComponent<RecordingSelector>();
};

// The junction is 10 m along the main road, so after 2 s at 8 m/s the follower is 6 m beyond it.
// On the diagonal branches that is 6 / sqrt(2) = 4.2426 along each axis. Where a branch is joined
// in the middle, both layouts expect the way that keeps the car heading towards +Z, whichever way
// the points are ordered.
TEST_F(SplineJunctionTest, TheSelectorChoosesTheWayOnAtAConnectedPoint) {
    using Choice = RecordingSelector::Choice;
    const struct {
        const char* what;
        SplineFollower::JunctionMode mode;
        Choice choice;
        std::vector<Vector3> branch;
        size_t connectedPoint;
        size_t expectedCalls;
        bool endsOnBranch;
        Vector3 afterTwoSeconds;
        Vector3 atTheEnd;
    } cases[] = {
        {"not asked unless told to",
         SplineFollower::JunctionMode::StayOnSpline,
         Choice::Last,
         {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}},
         0,
         0,
         false,
         {0, 0, 16},
         {0, 0, 20}},
        {"takes a branch at its start",
         SplineFollower::JunctionMode::AskSelector,
         Choice::Last,
         {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}},
         0,
         1,
         true,
         {6, 0, 10},
         {20, 0, 10}},
        {"enters a branch at its end",
         SplineFollower::JunctionMode::AskSelector,
         Choice::Last,
         {{20, 0, 10}, {10, 0, 10}, {0, 0, 10}},
         2,
         1,
         true,
         {6, 0, 10},
         {20, 0, 10}},
        {"joins a branch in the middle, along it",
         SplineFollower::JunctionMode::AskSelector,
         Choice::Last,
         {{-10, 0, 0}, {0, 0, 10}, {10, 0, 20}},
         1,
         1,
         true,
         {4.2426f, 0, 14.2426f},
         {10, 0, 20}},
        {"joins a branch in the middle, against it",
         SplineFollower::JunctionMode::AskSelector,
         Choice::Last,
         {{10, 0, 20}, {0, 0, 10}, {-10, 0, 0}},
         1,
         1,
         true,
         {4.2426f, 0, 14.2426f},
         {10, 0, 20}},
        {"kept on its own road",
         SplineFollower::JunctionMode::AskSelector,
         Choice::Current,
         {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}},
         0,
         1,
         false,
         {0, 0, 16},
         {0, 0, 20}},
    };
    for (const auto& c : cases) {
        Spline* branch = MakeSpline(scene, c.branch, nullptr, "Branch");
        // The junction is shared by the cases, so the previous branch's point has to go first. The
        // main road is connected before the branch because the selector's Last choice takes the
        // final entry.
        junction->connectedControlPoints.clear();
        junction->Connect(main->GetControlPoint(1));
        junction->Connect(branch->GetControlPoint(c.connectedPoint));
        selector->calls.clear();
        selector->choice = c.choice;
        SplineFollower* follower = MakeFollower(main, 0.0f, Direction::Forward, 8.0f);
        follower->junctionMode = c.mode;
        follower->connectedPointSelector = Ref<ConnectedPointSelector>(selector);
        Listener* listener = ListenToEnd(follower);

        RunSeconds(2.0f);
        ASSERT_EQ(selector->calls.size(), c.expectedCalls) << c.what;
        if (c.expectedCalls > 0) {
            EXPECT_EQ(selector->calls[0].caller, follower) << c.what;
            EXPECT_EQ(selector->calls[0].connection, junction) << c.what;
            EXPECT_EQ(selector->calls[0].current, main->GetControlPoint(1)) << c.what;
        }
        // 10 m is 62.5 steps of 0.16 m, so the junction falls in the middle of a step. Dropping
        // the remaining half step would leave the car 0.08 m short, far outside this tolerance.
        ExpectNear(follower->transform().position(), c.afterTwoSeconds, 2e-3f,
                   std::string(c.what) + ": the distance left over at the junction is driven on the branch");

        RunSeconds(4.0f);
        EXPECT_EQ(follower->spline.Get(), c.endsOnBranch ? branch : main) << c.what;
        ExpectNear(follower->transform().position(), c.atTheEnd, 1e-3f, c.what);
        // A single event for the whole drive: turning off at the junction is not an end of the
        // main road, and joining a branch at its first or last point is not an arrival there.
        ASSERT_EQ(listener->heard.size(), 1u) << c.what;
        EXPECT_EQ(listener->heard[0].spline, follower->spline.Get()) << c.what;
        scene.Destroy(&branch->gameObject());
        scene.Destroy(&follower->gameObject());
        // Lets the destruction of the branch and the follower take effect before the next case
        // reuses the main road, junction and selector.
        scene.StepFrames(1);
    }
}

// The loose point's object has no spline as its parent, so there is no road to switch to. The
// follower must then drive on as if it had stayed: 16 m after 2 s, with one error logged for the
// one junction it passed.
TEST_F(SplineJunctionTest, AChoiceOffAnySplineIsReportedAndIgnored) {
    test::LogCapture log;
    Spline* branch = MakeSpline(scene, {{0, 0, 10}, {10, 0, 10}}, nullptr, "Branch");
    junction->Connect(main->GetControlPoint(1));
    junction->Connect(branch->GetControlPoint(0));
    selector->loose = scene.CreateObject("Loose")->AddComponent<ControlPoint>();
    SplineFollower* follower = MakeFollower(main, 0.0f, Direction::Forward, 8.0f);
    follower->junctionMode = SplineFollower::JunctionMode::AskSelector;
    follower->connectedPointSelector = Ref<ConnectedPointSelector>(selector);

    RunSeconds(2.0f);
    EXPECT_EQ(follower->spline.Get(), main);
    ExpectNear(follower->transform().position(), {0, 0, 16}, 2e-3f, "drove straight on");
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_EQ(log.Texts(Log::Level::Error)[0],
              "Junction at 'Main/Point1': the chosen control point 'Loose' is on no spline; the follower stays on its "
              "own.");
}

// Counts enters and exits separately, so a repeated or missing contact shows up as a wrong number.
class TriggerProbe : public Component {
public:
    int enters = 0;
    int exits = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// The car is a kinematic body: the follower must move it so that physics sees it drive, velocity and all.
TEST_F(SplineFollowerTest, DrivesAKinematicBodyThroughTheVolumesOnItsRoad) {
    Spline* road = MakeSpline(scene, {{0, 0, 0}, {20, 0, 0}});
    SceneObject* volume = scene.CreateObject("Border");
    volume->transform().SetPosition({10, 0, 0});
    auto* volumeBox = volume->AddComponent<BoxCollider>();
    volumeBox->SetTrigger(true);
    // The volume reaches from x = 9.5 to 10.5. The car's box is 2 long in its forward direction,
    // so once it faces +X it overlaps the volume while the car is between x = 8.5 and 11.5.
    volumeBox->SetSize({1, 2, 4});
    auto* volumeProbe = volume->AddComponent<TriggerProbe>();

    SplineFollower* follower = MakeFollower(road, 0.0f, Direction::Forward, 8.0f);
    SceneObject& car = follower->gameObject();
    auto* body = car.AddComponent<RigidBody>();
    body->SetKinematic(true);
    // The collider sits on a child while the probe sits on the object with the body, so the
    // trigger messages have to arrive at the body's object.
    car.CreateChild("Body")->AddComponent<BoxCollider>()->SetSize({1, 1, 2});
    auto* carProbe = car.AddComponent<TriggerProbe>();

    RunSeconds(1.0f);
    // The tolerance is a little more than one step of 0.16 m, so the body may be one step behind.
    // The car's front is then near x = 9, still short of the volume.
    EXPECT_NEAR(body->position().x, 8.0f, 0.2f);
    EXPECT_NEAR(body->velocity().x, 8.0f, 0.08f) << "the speed of the last move";
    ExpectNear(body->rotation() * Vector3::Forward(), Vector3::Right(), 1e-4f, "facing along the road");

    // Two more seconds are enough to cross the volume completely and stop at the end of the road,
    // so both the enter and the exit must have happened once.
    RunSeconds(2.0f);
    ExpectNear(body->position(), {20, 0, 0}, 1e-4f, "at the end");
    EXPECT_EQ(volumeProbe->enters, 1);
    EXPECT_EQ(volumeProbe->exits, 1);
    EXPECT_EQ(carProbe->enters, 1);
    EXPECT_EQ(carProbe->exits, 1);
}

}  // namespace
}  // namespace rw

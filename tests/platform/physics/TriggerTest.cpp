/*
 * Checks which objects hear of a trigger contact, at which step and in what order. The fixture's
 * Record makes an object write lines such as "Gate enter Car" to a shared log, and the tests step
 * the scene and compare that log as a whole, so an extra, missing or misplaced event fails them
 * too. The groups go from which pairs count, through exact shape contact and motion, to colliders
 * that change, switch off or are destroyed between steps. Tests that do not clear the log expect
 * its full history.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/internal/EngineAccess.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace rw::test {
namespace {

// --- Which pairs report, and to whom -----------------------------------------------------------------------------

enum class Holder { Kinematic, Dynamic, None };

struct PairSide {
    Holder holder;
    bool trigger;
};

std::string SideName(const PairSide& side) {
    const char* holder = side.holder == Holder::Kinematic ? "Kinematic"
                         : side.holder == Holder::Dynamic ? "Dynamic"
                                                          : "Static";
    return std::string(holder) + (side.trigger ? "Trigger" : "Solid");
}

void PrintTo(const PairSide& side, std::ostream* os) {
    *os << SideName(side);
}

class TriggerPairTest : public PhysicsFixture, public ::testing::WithParamInterface<std::tuple<PairSide, PairSide>> {
protected:
    // A held side is a body on "<name>" with its collider on the child "<name>.shape"; a static side is the
    // collider alone on "<name>.shape". Every object records. Returns the object to move the side by.
    SceneObject* MakeSide(const std::string& name, const PairSide& side, const Vector3& position) {
        // Without a body there is no root object, so the shape itself is what the test moves. With
        // one, the root is returned and the shape follows as its child.
        if (side.holder == Holder::None) {
            SceneObject* shape = StaticBox(name + ".shape", position, Vector3::One(), side.trigger);
            Record(shape);
            return shape;
        }
        SceneObject* root = Object(name, position);
        Body(root, side.holder == Holder::Kinematic, false);
        Record(root);
        // StaticBox takes a world position even when given a parent, so passing the root's own
        // position puts the shape right on it.
        Record(StaticBox(name + ".shape", position, Vector3::One(), side.trigger, root));
        return root;
    }

    // Builds the expected lines in the order of delivery: A's collider object, A's body if it has
    // one, then the same for B. What is named as the other party is always the collider's object,
    // never the body above it.
    static Lines Heard(const PairSide& a, const PairSide& b, const std::string& what) {
        Lines lines{"A.shape " + what + " B.shape"};
        if (a.holder != Holder::None) {
            lines.push_back("A " + what + " B.shape");
        }
        lines.push_back("B.shape " + what + " A.shape");
        if (b.holder != Holder::None) {
            lines.push_back("B " + what + " A.shape");
        }
        return lines;
    }
};

TEST_P(TriggerPairTest, ReportsWhenOneSideIsATriggerAndOneHasABody) {
    const auto& [a, b] = GetParam();
    MakeSide("A", a, Vector3::Zero());
    SceneObject* second = MakeSide("B", b, Vector3(0.5f, 0.0f, 0.0f));
    // The rule under test: at least one side is a trigger and at least one has a body, kinematic
    // or dynamic. Two static triggers, or two solid bodies, stay silent.
    const bool counts = (a.trigger || b.trigger) && (a.holder != Holder::None || b.holder != Holder::None);

    Steps(1);
    EXPECT_EQ(log, counts ? Heard(a, b, "enter") : Lines{});
    log.clear();
    // The unit boxes overlapped with centres 0.5 apart; at 5 they are clear of each other.
    second->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(log, counts ? Heard(a, b, "exit") : Lines{});
}

// Used for both sides below, which gives 6 * 6 = 36 pairs, each also met with the sides swapped.
const auto AllSides = ::testing::Values(PairSide{Holder::Kinematic, true}, PairSide{Holder::Kinematic, false},
                                        PairSide{Holder::Dynamic, true}, PairSide{Holder::Dynamic, false},
                                        PairSide{Holder::None, true}, PairSide{Holder::None, false});

INSTANTIATE_TEST_SUITE_P(Table, TriggerPairTest, ::testing::Combine(AllSides, AllSides), [](const auto& info) {
    return SideName(std::get<0>(info.param)) + "_" + SideName(std::get<1>(info.param));
});

class TriggerRecipientTest : public PhysicsFixture {};

// The car's object is both the collider's and the body's. Telling each of them separately would
// log "Car enter Gate" twice.
TEST_F(TriggerRecipientTest, ColliderAndBodyOnOneObjectHearEachEventOnce) {
    SceneObject* car = Object("Car", Vector3::Zero());
    Body(car, true);
    Box(car, Vector3::One(), false);
    Record(car);
    Record(StaticBox("Gate", Vector3::Zero(), Vector3::One(), true));

    Steps(1);
    EXPECT_EQ(log, (Lines{"Car enter Gate", "Gate enter Car"}));
}

// The hitch spans z -3.5 to -2.5 and the post -4 to -3, so they overlap, while the car's own boxes
// stay near 0. The event goes to the hitch and to the trailer, the nearest body above it, and does
// not climb on to the car, whose recorder stays silent.
TEST_F(TriggerRecipientTest, AColliderBelongsToTheNearestBodyAboveItAndNeverMeetsItsOwnBody) {
    SceneObject* car = Object("Car", Vector3::Zero());
    Body(car, true);
    Record(car);
    // The car's own sensor overlaps the car's own solid box: one body, no report.
    Record(StaticBox("Sensor", Vector3::Zero(), Vector3::One(), true, car));
    Record(StaticBox("Shell", Vector3::Zero(), Vector3::One(), false, car));
    SceneObject* trailer = Object("Trailer", Vector3(0.0f, 0.0f, -3.0f), car);
    Body(trailer, true);
    Record(trailer);
    Record(StaticBox("Hitch", Vector3(0.0f, 0.0f, -3.0f), Vector3::One(), true, trailer));
    Record(StaticBox("Post", Vector3(0.0f, 0.0f, -3.5f), Vector3::One(), false));

    Steps(1);
    EXPECT_EQ(log, (Lines{"Hitch enter Post", "Trailer enter Post", "Post enter Hitch"}));
}

// TruckVolume spans x -1.2 to -0.2, CraneVolume 0.2 to 1.2 and the load -0.5 to 0.5. Truck, crane
// and hook all sit at the origin, so a new parent changes whose the load is without moving it. The
// load has no recorder, so the log holds just the volumes' side.
TEST_F(TriggerRecipientTest, AColliderMovedUnderAnotherBodyBelongsToItFromTheNextStep) {
    // A sensor handed from one kinematic body to another, at the same place each time: it meets the trigger of the
    // body it does not belong to, never that of the body it belongs to.
    SceneObject* truck = Object("Truck", Vector3::Zero());
    Body(truck, true);
    // The two volumes lie apart; the load overlaps both.
    Record(StaticBox("TruckVolume", Vector3(-0.7f, 0, 0), Vector3::One(), true, truck));
    SceneObject* crane = Object("Crane", Vector3::Zero());
    Body(crane, true);
    Record(StaticBox("CraneVolume", Vector3(0.7f, 0, 0), Vector3::One(), true, crane));
    SceneObject* hook = Object("Hook", Vector3::Zero(), crane);
    SceneObject* load = StaticBox("Load", Vector3::Zero(), Vector3::One(), false, hook);

    Steps(1);
    EXPECT_EQ(log, Lines{"TruckVolume enter Load"}) << "under the crane";
    log.clear();
    load->transform().SetParent(&truck->transform());
    Steps(1);
    EXPECT_EQ(log, (Lines{"TruckVolume exit Load", "CraneVolume enter Load"})) << "under the truck";
    log.clear();
    hook->transform().SetParent(&truck->transform());
    load->transform().SetParent(&hook->transform());
    Steps(1);
    EXPECT_EQ(log, Lines{}) << "still under the truck, one object further down";
    log.clear();
    // The load's own parent stays the same here; the hook above it moves. The body has to be
    // looked up again for colliders anywhere below an object that changes parents.
    hook->transform().SetParent(&crane->transform());
    Steps(1);
    EXPECT_EQ(log, (Lines{"CraneVolume exit Load", "TruckVolume enter Load"})) << "its holder moved back to the crane";
}

// --- Real contact, not bounding boxes ----------------------------------------------------------------------------

struct ContactCase {
    const char* name;
    // Chooses the car's collider: a sphere uses `radius`, a box uses `boxSize`, and the other
    // field is ignored.
    bool sphere;
    Vector3 boxSize;
    float radius;
    Vector3 center;
    float carScale;
    Vector3 carPosition;
    Vector3 volumePosition;
    Vector3 volumeSize;
    float volumeYaw;
    bool touches;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerContactTest : public PhysicsFixture, public ::testing::WithParamInterface<ContactCase> {};

// The collider sits on a child, so the car's scale must reach it through the hierarchy. The pair
// count is checked beside the log, to show that physics itself holds no pair for shapes that
// merely have overlapping bounds.
TEST_P(TriggerContactTest, ReportsOnlyWhenTheShapesThemselvesTouch) {
    const ContactCase& c = GetParam();
    SceneObject* volume = StaticBox("Volume", c.volumePosition, c.volumeSize, true);
    volume->transform().SetEulerAngles(Vector3(0.0f, c.volumeYaw, 0.0f));
    Record(volume);
    SceneObject* car = Object("Car", c.carPosition);
    car->transform().SetLocalScale(Vector3::One() * c.carScale);
    Body(car, true);
    SceneObject* body = Object("Body", c.carPosition, car);
    Collider* collider = nullptr;
    if (c.sphere) {
        auto* sphere = body->AddComponent<SphereCollider>();
        sphere->SetRadius(c.radius);
        collider = sphere;
    } else {
        collider = Box(body, c.boxSize, false);
    }
    collider->SetCenter(c.center);

    Steps(1);
    EXPECT_EQ(physics().TouchingPairCount(), c.touches ? 1u : 0u);
    EXPECT_EQ(log, c.touches ? Lines{"Volume enter Body"} : Lines{});
}

// The doubled sphere reaches 0.5 * 2 + 0.5 = 1.5, past 1.4; unscaled it reaches 1. At (0.8, 0.8) a
// sphere lies 0.3 and 0.3 from the box's corner, 0.42 in all and within its 0.5; at (0.9, 0.9) it
// is 0.57. The slab turned by 45 degrees has bounds of about 1.45 each way, which take in a box at
// (1, 0, 1), yet that box is 1.41 from the slab's middle plane and they reach 0.40 together. The
// last two rows move a box by its centre, onto a volume and out of one.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerContactTest,
    ::testing::Values(
        ContactCase{"boxesOverlapping", false, Vector3::One(), 0, {}, 1, {}, {0.9f, 0, 0}, Vector3::One(), 0, true},
        // Inside each other's bounds and Bullet's contact margin, yet a centimetre apart.
        ContactCase{
            "boxesACentimetreApart", false, Vector3::One(), 0, {}, 1, {}, {1.01f, 0, 0}, Vector3::One(), 0, false},
        ContactCase{"rotatedThinBoxBoundsOverlapShapesApart",
                    false,
                    Vector3::One() * 0.5f,
                    0,
                    {},
                    1,
                    {1, 0, 1},
                    {},
                    {4, 1, 0.1f},
                    45,
                    false},
        ContactCase{"rotatedThinBoxAcrossTheCar",
                    false,
                    Vector3::One() * 0.5f,
                    0,
                    {},
                    1,
                    {0.1f, 0, 0.1f},
                    {},
                    {4, 1, 0.1f},
                    45,
                    true},
        ContactCase{"sphereGrownByItsObjectsScale", true, {}, 0.5f, {}, 2, {}, {1.4f, 0, 0}, Vector3::One(), 0, true},
        ContactCase{"sameSphereUnscaled", true, {}, 0.5f, {}, 1, {}, {1.4f, 0, 0}, Vector3::One(), 0, false},
        ContactCase{"sphereOverABoxCorner", true, {}, 0.5f, {}, 1, {0.8f, 0.8f, 0}, {}, Vector3::One(), 0, true},
        ContactCase{"sphereBesideABoxCorner", true, {}, 0.5f, {}, 1, {0.9f, 0.9f, 0}, {}, Vector3::One(), 0, false},
        ContactCase{"boxMovedOntoTheVolumeByItsCentre",
                    false,
                    Vector3::One(),
                    0,
                    {0, 0, 2},
                    1,
                    {},
                    {0, 0, 2},
                    Vector3::One(),
                    0,
                    true},
        ContactCase{"objectInsideTheVolumeButItsBoxMovedAway",
                    false,
                    Vector3::One(),
                    0,
                    {0, 0, 2},
                    1,
                    {},
                    {},
                    Vector3::One(),
                    0,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Moving through volumes --------------------------------------------------------------------------------------

// Moves a rigid body the way the spline follower does: a MovePosition from every fixed step.
class Driver : public Component {
public:
    // Has to be set before the first step; FixedUpdate uses it without a check.
    RigidBody* body = nullptr;
    Vector3 perStep;
    int steps = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        // The place is worked out from the step count, not added to the last one, so rounding does
        // not pile up. It also means the body runs from the origin, wherever it was put.
        body->MovePosition(perStep * static_cast<float>(steps));
    }
};

// Moves its own object's local position from every fixed step.
class Mover : public Component {
public:
    Vector3 perStep;
    Vector3 turnPerStep;
    int steps = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        // Both position and angles are written each step, so a mover with just a turn stays at its
        // local origin, and one with just a move keeps its angles at zero.
        transform().SetLocalPosition(perStep * static_cast<float>(steps));
        transform().SetLocalEulerAngles(turnPerStep * static_cast<float>(steps));
    }
};

class TriggerMotionTest : public PhysicsFixture {
protected:
    // Runs single steps and notes at which step each log line appeared.
    std::vector<std::pair<int, std::string>> RunSteps(int count) {
        std::vector<std::pair<int, std::string>> timeline;
        for (int step = 1; step <= count; ++step) {
            // Lines already in the log are left out, and steps are counted from 1 at each call.
            // Stepping one at a time is what lets a line be tied to its step.
            const size_t before = log.size();
            Steps(1);
            for (size_t i = before; i < log.size(); ++i) {
                timeline.emplace_back(step, log[i]);
            }
        }
        return timeline;
    }
};

// The first gate's faces are at 4.9 and 5.1: at step 19 the front is at 4.8, still short, and at
// step 30 the back is at 5.0, still inside. The second gate follows the same way: at step 45 the
// car is at z 9 with its front at 10, and at step 56 at z 11.2 with its back at 10.2.
TEST_F(TriggerMotionTest, CarBodyEntersAndLeavesEachVolumeOnTheStepItsShapeMeetsIt) {
    // Gates 0.2 deep at z 5 and 10; the car's box is 2 long and moves 0.2 a step, so its front reaches the first gate
    // at step 20 (z 4) and its back clears it at step 31 (z 6.2).
    Record(StaticBox("Gate1", Vector3(0, 0, 5), Vector3(3, 3, 0.2f), true));
    Record(StaticBox("Gate2", Vector3(0, 0, 10), Vector3(3, 3, 0.2f), true));
    SceneObject* car = Car(Vector3::Zero());
    Record(car);
    Record(car->Child(0));
    auto* driver = car->AddComponent<Driver>();
    driver->body = car->GetComponent<RigidBody>();
    driver->perStep = Vector3(0, 0, 0.2f);

    using Timeline = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(RunSteps(60), (Timeline{{20, "Gate1 enter Body"},
                                      {20, "Body enter Gate1"},
                                      {20, "Car enter Gate1"},
                                      {31, "Gate1 exit Body"},
                                      {31, "Body exit Gate1"},
                                      {31, "Car exit Gate1"},
                                      {45, "Gate2 enter Body"},
                                      {45, "Body enter Gate2"},
                                      {45, "Car enter Gate2"},
                                      {56, "Gate2 exit Body"},
                                      {56, "Body exit Gate2"},
                                      {56, "Car exit Gate2"}}));
}

TEST_F(TriggerMotionTest, LiftRisingCarriesItsVolumeOntoAndPastTheWaitingCar) {
    // The lift climbs 0.5 a step; its unit volume meets the car's box (bottom 2.6, top 3.6) from y 2.5 to 4.0.
    SceneObject* lift = Object("Lift", Vector3::Zero());
    lift->AddComponent<Mover>()->perStep = Vector3(0, 0.5f, 0);
    Record(StaticBox("Volume", Vector3::Zero(), Vector3::One(), true, lift));
    Car(Vector3(0, 3.1f, 0), Vector3::One());

    using Timeline = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(RunSteps(12), (Timeline{{5, "Volume enter Body"}, {9, "Volume exit Body"}}));
}

// The turn is 15 degrees a step. At 30 degrees the slab's end reaches x 1.09, past the car's side
// at 1, but at z 1.7, while the car spans just 0.5 each way. A test of bounds alone would report
// contact there.
TEST_F(TriggerMotionTest, TurntableTurningSwingsItsVolumeOntoTheCarAndAway) {
    // A slab along z on a turntable, the car beside it on x: a quarter turn lays the slab under the car, a half turn
    // takes it away again.
    SceneObject* pivot = Object("Pivot", Vector3::Zero());
    pivot->AddComponent<Mover>()->turnPerStep = Vector3(0, 15, 0);
    Record(StaticBox("Slab", Vector3::Zero(), Vector3(0.2f, 1, 4), true, pivot));
    Car(Vector3(1.5f, 0, 0), Vector3::One());

    Steps(2);
    EXPECT_EQ(log, Lines{}) << "30 degrees: still clear of the car";
    Steps(4);
    EXPECT_EQ(log, Lines{"Slab enter Body"}) << "90 degrees: across the car";
    Steps(6);
    EXPECT_EQ(log, (Lines{"Slab enter Body", "Slab exit Body"})) << "180 degrees: clear again";
}

// Each jump of 10 takes the car fully out or back in within one step, so the pair must be
// forgotten on leaving for the second enter to count as new.
TEST_F(TriggerMotionTest, LeavingAndComingBackEntersAgain) {
    Record(StaticBox("Coin", Vector3::Zero(), Vector3::One(), true));
    SceneObject* car = Car(Vector3::Zero());
    RigidBody* body = car->GetComponent<RigidBody>();

    Steps(1);
    body->MovePosition(Vector3(0, 0, 10));
    Steps(1);
    body->MovePosition(Vector3::Zero());
    Steps(1);
    EXPECT_EQ(log, (Lines{"Coin enter Body", "Coin exit Body", "Coin enter Body"}));
}

TEST_F(TriggerMotionTest, AVolumeStillForLongIsSeenAtTheNextStepEachTimeItOrItsHolderChanges) {
    // Physics hears of moves and changes instead of asking every collider each step, so each way a still volume can
    // change, again and again, with its pose read in between as a drawn frame would, must reach the next step.
    SceneObject* holder = Object("Holder", Vector3(0, 0, 10));
    SceneObject* volume = StaticBox("Volume", Vector3(0, 0, 10), Vector3::One(), true, holder);
    Record(volume);
    Car(Vector3::Zero(), Vector3::One());
    BoxCollider& box = *volume->GetComponent<BoxCollider>();
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"holder moved onto the car", [&] { holder->transform().SetPosition(Vector3::Zero()); }},
        {"holder moved away", [&] { holder->transform().SetPosition(Vector3(0, 0, 10)); }},
        {"volume moved onto the car", [&] { volume->transform().SetLocalPosition(Vector3(0, 0, -10)); }},
        {"volume moved back", [&] { volume->transform().SetLocalPosition(Vector3::Zero()); }},
        {"volume grown to the car", [&] { box.SetSize(Vector3(1, 1, 21)); }},
        {"volume shrunk", [&] { box.SetSize(Vector3::One()); }},
        {"holder moved onto the car again", [&] { holder->transform().SetPosition(Vector3::Zero()); }},
        {"volume made solid", [&] { box.SetTrigger(false); }},
    };
    // Grows by one line per change and the log is never cleared, so an event during the 100 still
    // steps would fail the comparison as well. Even entries bring the volume onto the car, odd
    // ones end the contact. Grown to 21, for example, it reaches from z 10 back to -0.5.
    Lines expected;
    for (size_t i = 0; i < changes.size(); ++i) {
        Steps(100);
        (void)volume->transform().position();
        changes[i].second();
        (void)holder->transform().position();
        Steps(1);
        expected.push_back(i % 2 == 0 ? "Volume enter Body" : "Volume exit Body");
        EXPECT_EQ(log, expected) << changes[i].first;
    }
}

// The car's box reaches 1 each way along z and the offsets stay within 0.6, so the first step
// meets all six volumes. The order must follow creation, whatever the places of the volumes or the
// order in which Bullet finds the pairs.
TEST_F(TriggerMotionTest, ExitsComeBeforeEntersAndPairsGoInTheCreationOrderOfTheirColliders) {
    // Created in the order V0 .. V5 but laid out shuffled, all around the car's start; "Far" made first of all.
    Record(StaticBox("Far", Vector3(0, 0, 50), Vector3::One(), true));
    const float offsets[] = {0.3f, -0.6f, 0.0f, 0.6f, -0.3f, 0.1f};
    for (int i = 0; i < 6; ++i) {
        Record(StaticBox("V" + std::to_string(i), Vector3(0, 0, offsets[i]), Vector3::One(), true));
    }
    SceneObject* car = Car(Vector3::Zero());

    Steps(1);
    EXPECT_EQ(log, (Lines{"V0 enter Body", "V1 enter Body", "V2 enter Body", "V3 enter Body", "V4 enter Body",
                          "V5 enter Body"}));
    log.clear();
    car->GetComponent<RigidBody>()->MovePosition(Vector3(0, 0, 50));
    Steps(1);
    EXPECT_EQ(log, (Lines{"V0 exit Body", "V1 exit Body", "V2 exit Body", "V3 exit Body", "V4 exit Body",
                          "V5 exit Body", "Far enter Body"}))
        << "Far was made first, yet its enter waits for every exit";
}

// Switching a collider off sends its exits at once, without a step. V2 leaves first because it is
// disabled first; the car's box then leaves the other three in creation order, and V2 must not
// appear again. Enters differ: after the box is enabled they wait for the next step.
TEST_F(TriggerMotionTest, AColliderLeavingManyPairsGivesEachExitOnceInCreationOrder) {
    const float offsets[] = {0.3f, -0.6f, 0.0f, 0.6f};
    std::vector<SceneObject*> volumes;
    for (int i = 0; i < 4; ++i) {
        volumes.push_back(StaticBox("V" + std::to_string(i), Vector3(0, 0, offsets[i]), Vector3::One(), true));
        Record(volumes.back());
    }
    SceneObject* car = Car(Vector3::Zero());
    auto* carBox = car->Child(0)->GetComponent<BoxCollider>();
    Steps(1);
    log.clear();

    volumes[2]->GetComponent<BoxCollider>()->SetEnabled(false);
    carBox->SetEnabled(false);
    EXPECT_EQ(log, (Lines{"V2 exit Body", "V0 exit Body", "V1 exit Body", "V3 exit Body"}));
    Steps(1);
    carBox->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, (Lines{"V2 exit Body", "V0 exit Body", "V1 exit Body", "V3 exit Body", "V0 enter Body",
                          "V1 enter Body", "V3 enter Body"}))
        << "every pair left once, and the volumes still there met the car again";
}

// --- Changes between steps ---------------------------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    // May be null, when the starting layout needs no preparation; calling an empty std::function
    // would throw, hence the check in the test.
    std::function<void(SceneObject& volume, SceneObject& car)> prepare;
    std::function<void(SceneObject& volume, SceneObject& car)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerChangeTest : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TriggerChangeTest, TakesEffectAtTheNextStep) {
    // The volume starts 3 ahead of the car, out of reach; each change brings the pair into contact, or makes an
    // existing contact count.
    SceneObject* volume = StaticBox("Volume", Vector3(0, 0, 3), Vector3::One(), true);
    Record(volume);
    SceneObject* car = Car(Vector3::Zero(), Vector3::One());
    Record(car);
    Record(car->Child(0));
    if (GetParam().prepare) {
        GetParam().prepare(*volume, *car);
    }
    // Two quiet steps make physics take in the starting state, so the later enter can come only
    // from `change`.
    Steps(2);
    ASSERT_EQ(log, Lines{});

    GetParam().change(*volume, *car);
    Steps(1);
    EXPECT_EQ(log, (Lines{"Volume enter Body", "Body enter Volume", "Car enter Volume"}));
}

BoxCollider& VolumeBox(SceneObject& volume) {
    return *volume.GetComponent<BoxCollider>();
}

// Against a car that reaches z 0.5, a volume at z 3 needs to reach back by 2.5: a size of 6 gives
// 3 and a scale of 7 gives 3.5. A centre of -3 puts its box right on the car, and at z 0.9 it
// spans 0.4 to 1.4. The last two rows start in contact but do not count, first because both are
// solid, then because neither has a body; switching that one condition must be enough.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerChangeTest,
    ::testing::Values(
        ChangeCase{"volumeGrowsToReachTheCar", nullptr,
                   [](SceneObject& volume, SceneObject&) { VolumeBox(volume).SetSize(Vector3(1, 1, 6)); }},
        ChangeCase{"volumeCentreMovesOntoTheCar", nullptr,
                   [](SceneObject& volume, SceneObject&) { VolumeBox(volume).SetCenter(Vector3(0, 0, -3)); }},
        ChangeCase{"volumeObjectScaledAlongTheRoad", nullptr,
                   [](SceneObject& volume, SceneObject&) { volume.transform().SetLocalScale(Vector3(1, 1, 7)); }},
        ChangeCase{"volumeMovedByItsTransform", nullptr,
                   [](SceneObject& volume, SceneObject&) { volume.transform().SetPosition(Vector3(0, 0, 0.9f)); }},
        ChangeCase{"solidBoxTouchingTheCarBecomesATrigger",
                   [](SceneObject& volume, SceneObject&) {
                       VolumeBox(volume).SetTrigger(false);
                       volume.transform().SetPosition(Vector3(0, 0, 0.9f));
                   },
                   [](SceneObject& volume, SceneObject&) { VolumeBox(volume).SetTrigger(true); }},
        ChangeCase{"rigidBodyEnabledAboveAStaticBoxInTheVolume",
                   [](SceneObject& volume, SceneObject& car) {
                       car.GetComponent<RigidBody>()->SetEnabled(false);
                       volume.transform().SetPosition(Vector3(0, 0, 0.9f));
                   },
                   [](SceneObject&, SceneObject& car) { car.GetComponent<RigidBody>()->SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Colliders that go away mid-contact ---------------------------------------------------------------------------

struct GoneCase {
    const char* name;
    std::function<void(Scene& scene, SceneObject& volume, SceneObject& car)> act;
    // 0: the exits must be out when `act` returns; otherwise after that many steps.
    int steps;
    Lines expected;
};

void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerGoneTest : public PhysicsFixture, public ::testing::WithParamInterface<GoneCase> {};

// Starts from one contact heard by three objects: the volume, the car's collider object and the
// car's body. The log is compared twice, right after the event and three steps later, so an exit
// sent at once must not be repeated when physics next looks at the pair.
TEST_P(TriggerGoneTest, ReportsEachExitOnceToWhoeverIsStillThere) {
    SceneObject* volume = StaticBox("Volume", Vector3::Zero(), Vector3::One(), true);
    Record(volume);
    SceneObject* car = Car(Vector3::Zero());
    Record(car);
    Record(car->Child(0));
    Steps(1);
    ASSERT_EQ(log.size(), 3u);
    log.clear();

    GetParam().act(scene, *volume, *car);
    Steps(GetParam().steps);
    EXPECT_EQ(log, GetParam().expected);
    Steps(3);
    EXPECT_EQ(log, GetParam().expected) << "no second exit, and no enter from what is gone";
}

const Lines AllHearTheExit{"Volume exit Body", "Body exit Volume", "Car exit Volume"};

// Rows with 0 steps demand the exits before `act` returns. A destroyed object is missing from its
// list, while a collider that is just switched off leaves its object able to hear. Disabling the
// car's body leaves both colliders in place, so the pair ends only when the next step finds that
// it no longer counts.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerGoneTest,
    ::testing::Values(
        GoneCase{"volumeColliderDisabled",
                 [](Scene&, SceneObject& volume, SceneObject&) { VolumeBox(volume).SetEnabled(false); }, 0,
                 AllHearTheExit},
        // The collider comes before the recorder on its object, so the recorder is still enabled when it hears.
        GoneCase{"volumeDeactivated", [](Scene&, SceneObject& volume, SceneObject&) { volume.SetActive(false); }, 0,
                 AllHearTheExit},
        GoneCase{"volumeDestroyed",
                 [](Scene& scene, SceneObject& volume, SceneObject&) {
                     scene.Destroy(&volume);
                     // Destroy alone leaves the object for later removal. The flush carries it out
                     // here, so the exits can be checked without a step.
                     internal::EngineAccess::FlushDestructions(scene);
                 },
                 0, Lines{"Body exit Volume", "Car exit Volume"}},
        GoneCase{"carBodyColliderDisabled",
                 [](Scene&, SceneObject&, SceneObject& car) {
                     car.Child(0)->GetComponent<BoxCollider>()->SetEnabled(false);
                 },
                 0, AllHearTheExit},
        GoneCase{"carDestroyed",
                 [](Scene& scene, SceneObject&, SceneObject& car) {
                     scene.Destroy(&car);
                     internal::EngineAccess::FlushDestructions(scene);
                 },
                 0, Lines{"Volume exit Body"}},
        // Its box turns static, and static against static does not count: the exit follows at the next step,
        // to the same objects that heard the enter.
        GoneCase{"carRigidBodyDisabled",
                 [](Scene&, SceneObject&, SceneObject& car) { car.GetComponent<RigidBody>()->SetEnabled(false); }, 1,
                 AllHearTheExit}),
    [](const auto& info) { return std::string(info.param.name); });

// Off and on again between two steps is not the same as no change: the exit goes out at once, and
// the pair starts afresh at the next step.
TEST_F(TriggerMotionTest, ReenabledVolumeEntersAgainAtTheNextStep) {
    SceneObject* volume = StaticBox("Volume", Vector3::Zero(), Vector3::One(), true);
    Record(volume);
    Car(Vector3::Zero());
    Steps(1);
    VolumeBox(*volume).SetEnabled(false);
    VolumeBox(*volume).SetEnabled(true);
    EXPECT_EQ(log, (Lines{"Volume enter Body", "Volume exit Body"}));
    Steps(1);
    EXPECT_EQ(log, (Lines{"Volume enter Body", "Volume exit Body", "Volume enter Body"}));
}

// A pickup that switches its own volume off the moment something enters it.
class OneShot : public Component {
protected:
    // Disables the collider while its enter is still being handed out, so the exit arises before
    // the other listeners have been told.
    void OnTriggerEnter(Collider&) override { GetComponent<BoxCollider>()->SetEnabled(false); }
};

TEST_F(TriggerMotionTest, ADisableInsideAnEnterOwesTheExitOnlyToWhoHeardTheEnter) {
    SceneObject* pickup = StaticBox("Pickup", Vector3::Zero(), Vector3::One(), true);
    // Added before the recorder, and on the object made before the car, so the switch-off comes
    // early in the delivery. The pickup's recorder must still log the enter before the exit, while
    // the car's, not yet told, must log neither.
    pickup->AddComponent<OneShot>();
    Record(pickup);
    SceneObject* car = Car(Vector3::Zero());
    Record(car);

    // The two steps after the contact show that the disabled pickup does not enter again.
    Steps(3);
    EXPECT_EQ(log, (Lines{"Pickup enter Body", "Pickup exit Body"}))
        << "the car never heard the enter, so it hears no exit either";
}

}  // namespace
}  // namespace rw::test

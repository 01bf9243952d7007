#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/Level.h"
#include "mechanisms/Curve90Mechanism.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "tests/vehicle/DriveFixture.h"
#include "ui/GamePanel.h"

namespace rw::test {
namespace {

constexpr float Cruising = VehicleController::DefaultSpeed;

// The roads of tests/data/mechanisms, played with the real car: a 20-long start road, a red mechanism piece 10
// long whose entry volume stands 0.5 before it and whose road ends in a border volume (the car's two exits), and an
// exit road with the finish 20 along it.
class MechanismRoadTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        Mechanisms::OnMechanismStateChanged.Subscribe<&MechanismRoadTest::StateChanged>(this);
    }
    void TearDown() override {
        Mechanisms::OnMechanismStateChanged.Unsubscribe<&MechanismRoadTest::StateChanged>(this);
        DriveFixture::TearDown();
    }

    // Places the road with the car at its start; `mechanism` is the piece's object.
    void Place(const std::string& file, const std::string& mechanismPath) {
        road = assets.Load<Prefab>(file);
        ASSERT_NE(road, nullptr);
        placed = Instantiate(*road, *scene);
        ASSERT_NE(placed, nullptr);
        mechanism = placed->Find(mechanismPath)->GetComponent<Mechanisms>();
        ASSERT_NE(mechanism, nullptr);
        AddCar();
    }
    void Start() {
        StartPlacedLevel(*placed->GetComponent<Level>());
        EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
    }
    Spline* RoadAt(const std::string& path) const { return placed->Find(path)->GetComponent<Spline>(); }
    bool AtTheMechanism() const { return controller->currentMechanism() == mechanism; }
    static void Press() { GamePanel::OnRedButtonClicked.Raise(); }
    void StateChanged() { ++stateChanges; }

    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/tests/data/mechanisms"};
    std::shared_ptr<const Prefab> road;
    SceneObject* placed = nullptr;
    Mechanisms* mechanism = nullptr;
    int stateChanges = 0;
};

struct WaitCase {
    const char* name;
    const char* file;
    const char* mechanism;
};

class WaitInFrontTest : public MechanismRoadTest, public ::testing::WithParamInterface<WaitCase> {};

// A closed bridge or trap stops the car in front; one press opens it, and the car drives on only when the motion
// has finished, slowed while it is on the mechanism and back at cruising speed once it has left.
TEST_P(WaitInFrontTest, CarStopsInFrontAndOnePressLetsItThrough) {
    ASSERT_NO_FATAL_FAILURE(Place(GetParam().file, GetParam().mechanism));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtTheMechanism(); }));
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    EXPECT_EQ(OnSpline(), RoadAt("Start/Road")) << "in front, not on it";
    EXPECT_TRUE(mechanism->isVehicleOnMechanism);
    const float stoppedAt = Position();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Position(), stoppedAt);

    Press();
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "the car decides again only when the motion has finished";
    ASSERT_TRUE(RunUntil([&] { return stateChanges == 1; }, 0.5f));
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(Speed(), Cruising * VehicleController::MechanismSpeedFactor);

    ASSERT_TRUE(RunUntil([&] { return OnSpline() == RoadAt("Exit/Road"); }));
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(Speed(), Cruising);
    EXPECT_FALSE(mechanism->isVehicleOnMechanism) << "the second exit ended the stay";
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(stateChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, WaitInFrontTest,
                         ::testing::Values(WaitCase{"RaisedBridge", "BridgeRoad.json", "Bridge"},
                                           WaitCase{"RaisedTrap", "TrapRoad.json", "Trap"},
                                           WaitCase{"SwingAcrossTheRoad", "SwingRoad.json", "Swing"}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

struct CurveCase {
    const char* name;
    // The designer's heading; the player turns the curve once before the car arrives.
    float startHeading;
    bool finishes;
};

class CurveRoadTest : public MechanismRoadTest, public ::testing::WithParamInterface<CurveCase> {};

// The car never waits at a curve: turned onto the road it drives to the finish, turned away it drives onto the
// curve all the same and falls off its end. Either way the curve no longer turns once the car is on it.
TEST_P(CurveRoadTest, CarDrivesOnAndTheCurveStaysPut) {
    ASSERT_NO_FATAL_FAILURE(Place("CurveRoad.json", "Curve"));
    Transform& pivot = placed->Find("Curve/Pivot")->transform();
    pivot.SetLocalEulerAngles(Vector3(0.0f, GetParam().startHeading, 0.0f));
    Start();
    Press();
    RunSeconds(0.6f);
    ASSERT_EQ(stateChanges, 1);

    ASSERT_TRUE(RunUntil([&] { return AtTheMechanism(); }));
    EXPECT_GT(Speed(), 0.0f);
    const Vector3 heading = pivot.localEulerAngles();
    Press();
    RunSeconds(0.6f);
    EXPECT_EQ(stateChanges, 1) << "the press with the car on the curve was ignored";
    EXPECT_EQ(pivot.localEulerAngles(), heading);
    EXPECT_GT(Speed(), 0.0f);

    ASSERT_TRUE(RunUntil([&] { return completions + fails > 0; }, 15.0f));
    EXPECT_EQ(completions, GetParam().finishes ? 1 : 0);
    EXPECT_EQ(fails, GetParam().finishes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Headings, CurveRoadTest,
                         ::testing::Values(CurveCase{"TurnedOntoTheRoad", 270.0f, true},
                                           CurveCase{"TurnedAwayFromTheRoad", 0.0f, false}),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rw::test

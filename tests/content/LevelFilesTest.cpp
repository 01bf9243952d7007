#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "flow/Levels.h"
#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/LiftMechanism.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Instantiate.h"
#include "platform/splines/Spline.h"
#include "tests/content/PassingPose.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "vehicle/BorderCollider.h"

namespace rw::test {
namespace {

// The catalogue: the test level at index 0, then the campaign, levels 1 to 54, whose levelID is their number.
constexpr int LevelCount = 55;

// A road as the car drives it: forward from its beginning, or backward from its end.
struct Drive {
    const Spline* road = nullptr;
    bool forward = true;
};

// Where the car leaves a road: the end it drives to, or for a road on a lift that end once the lift stands at its
// passing floor.
Vector3 ExitOf(const Drive& drive) {
    const Spline& spline = *drive.road;
    Vector3 end = spline.EvaluatePosition(drive.forward ? 1.0f : 0.0f);
    if (const auto* lift = spline.gameObject().GetComponentInParent<LiftMechanism>()) {
        const auto floors = static_cast<float>(static_cast<int32_t>(lift->passThroughPosition) -
                                               static_cast<int32_t>(lift->currentPosition));
        end = end + lift->transform().up() * (floors * LiftMechanism::FloorLevelMul);
    }
    return end;
}

// Curves start at whatever heading makes the puzzle; the road is whole once each stands at its passing one.
void TurnCurvesToTheirPassingHeading(const SceneObject& level) {
    for (const Curve90Mechanism* curve : level.GetComponentsInChildren<Curve90Mechanism>(true)) {
        if (curve->pivot) {
            curve->pivot->SetLocalEulerAngles(Vector3(0.0f, static_cast<float>(curve->passThroughAngle), 0.0f));
        }
    }
}

bool HoldsFinish(const Spline& spline) {
    for (size_t i = 0; i < spline.gameObject().ChildCount(); ++i) {
        if (spline.gameObject().Child(i)->CompareTag("Finish")) {
            return true;
        }
    }
    return false;
}

// The volume that hands the car over to a road: the mechanism's entry volume that names it, or the border volume at
// the end the car enters by (the first child enters it at its beginning, any other at its end).
const SceneObject* StartVolumeOf(const Drive& drive, const std::vector<BorderCollider*>& volumes) {
    for (const BorderCollider* volume : volumes) {
        if (volume->isMechanism && volume->spline.Get() == drive.road) {
            return volume->isInBorder == drive.forward ? &volume->gameObject() : nullptr;
        }
    }
    const SceneObject& road = drive.road->gameObject();
    const SceneObject* start = drive.forward ? road.Child(0) : road.Child(road.ChildCount() - 1);
    return start && start->GetComponent<BorderCollider>() ? start : nullptr;
}

// The border volume of the car's own road near the end it leaves by, where it forgets that road.
const SceneObject* EndVolumeOf(const Drive& drive) {
    const SceneObject& road = drive.road->gameObject();
    const SceneObject* end = drive.forward ? road.Child(road.ChildCount() - 1) : road.Child(0);
    return end && end->GetComponent<BorderCollider>() ? end : nullptr;
}

Vector3 DrivingTangent(const Drive& drive, float at) {
    const Vector3 tangent = drive.road->EvaluateTangent(drive.forward ? at : 1.0f - at);
    return drive.forward ? tangent : tangent * -1.0f;
}

// Each level of the catalogue placed in a scene of its own, as the level manager places it.
class LevelFilesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        catalogue = assets.Load<Levels>("levels/Levels.json");
        ASSERT_NE(catalogue, nullptr);
        const Level* level = catalogue->GetLevel(GetParam());
        ASSERT_NE(level, nullptr);
        placed = Instantiate(*level, scene.CreateObject("LevelParent"));
        ASSERT_NE(placed, nullptr);
    }

    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
    std::shared_ptr<const Levels> catalogue;
    Scene scene;
    Level* placed = nullptr;
};

TEST_P(LevelFilesTest, LoadsWithItsNumberAndFirstRoadWithoutAnError) {
    EXPECT_EQ(catalogue->LevelCount(), static_cast<size_t>(LevelCount));
    EXPECT_EQ(placed->levelID, std::to_string(GetParam()));
    ASSERT_NE(placed->GetFirstSpline(), nullptr);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// From the first road on, every road ends where the next one begins (at its beginning, or at its end for a road
// driven backward), heading the same way, and the next road's start volume comes after this road's end volume: taken
// the other way round the car would forget the next road.
TEST_P(LevelFilesTest, EveryRoadJoinsTheNextUpToTheFinish) {
    TurnCurvesToTheirPassingHeading(placed->gameObject());
    const std::vector<Spline*> splines = placed->gameObject().GetComponentsInChildren<Spline>(true);
    const std::vector<BorderCollider*> volumes = placed->gameObject().GetComponentsInChildren<BorderCollider>(true);
    Drive drive{placed->GetFirstSpline(), true};
    size_t roads = 1;
    while (drive.road != nullptr && !HoldsFinish(*drive.road)) {
        const Vector3 exit = ExitOf(drive);
        Drive next;
        for (const Spline* candidate : splines) {
            if (candidate == drive.road) {
                continue;
            }
            Drive joined;
            if (Vector3::Distance(candidate->EvaluatePosition(0.0f), exit) < 0.01f) {
                joined = {candidate, true};
            } else if (Vector3::Distance(candidate->EvaluatePosition(1.0f), exit) < 0.01f) {
                joined = {candidate, false};
            }
            if (joined.road == nullptr) {
                continue;
            }
            // At a junction the car goes on along the one branch that hands it over; the decoy's volumes are off.
            const SceneObject* handover = StartVolumeOf(joined, volumes);
            if (handover != nullptr && !handover->activeInHierarchy()) {
                continue;
            }
            next = joined;
        }
        ASSERT_NE(next.road, nullptr) << "no road begins where " << drive.road->gameObject().Path() << " ends";
        EXPECT_GT(Vector3::Dot(DrivingTangent(drive, 1.0f), DrivingTangent(next, 0.0f)), 0.999f)
            << drive.road->gameObject().Path();

        const SceneObject* start = StartVolumeOf(next, volumes);
        ASSERT_NE(start, nullptr) << next.road->gameObject().Path() << " has no volume that hands the car over there";
        const SceneObject* end = EndVolumeOf(drive);
        ASSERT_NE(end, nullptr) << drive.road->gameObject().Path();
        const Vector3 joint = exit;
        const Vector3 endOnFloor =
            end->transform().position() + (exit - drive.road->EvaluatePosition(drive.forward ? 1.0f : 0.0f));
        EXPECT_LT(Vector3::Distance(start->transform().position(), joint), Vector3::Distance(endOnFloor, joint))
            << next.road->gameObject().Path();

        drive = next;
        ASSERT_LE(++roads, splines.size()) << "the roads run in a circle";
    }
    ASSERT_NE(drive.road, nullptr);
}

// Each piece names the road of the piece after it, and its exit joint is exactly the next piece's entry joint, each
// read in the pose the car meets it in: every mechanism letting the car pass, but a lift taking it on at the floor
// it waits at (it lets the car off at the other). A level tool snapping the pieces joint to joint rebuilds the same
// level.
TEST_P(LevelFilesTest, EveryPieceNamesTheNextRoadAndItsExitIsTheNextEntry) {
    std::map<const LevelComponent*, Vector3> liftEntries;
    for (LiftMechanism* lift : placed->gameObject().GetComponentsInChildren<LiftMechanism>(true)) {
        auto* joints = lift->GetComponent<LevelComponent>();
        ASSERT_NE(joints, nullptr) << lift->gameObject().Path();
        liftEntries[joints] = joints->GetInVertex();
    }
    const auto entryOf = [&liftEntries](LevelComponent& piece) {
        const auto lift = liftEntries.find(&piece);
        return lift != liftEntries.end() ? lift->second : piece.GetInVertex();
    };
    LetThroughAll(scene, placed->gameObject());
    const Spline* road = placed->GetFirstSpline();
    size_t roads = 0;
    while (road != nullptr) {
        auto* piece = road->gameObject().GetComponentInParent<LevelComponent>();
        ASSERT_NE(piece, nullptr) << road->gameObject().Path() << " has no joints";
        EXPECT_EQ(piece->GetSpline(), road) << piece->gameObject().Path();
        ASSERT_LE(++roads, placed->gameObject().ChildCount()) << "the pieces name each other in a circle";
        const Spline* next = piece->GetNextSpline();
        if (next == nullptr) {
            EXPECT_TRUE(HoldsFinish(*road)) << piece->gameObject().Path() << " names no road after it";
            break;
        }
        auto* nextPiece = next->gameObject().GetComponentInParent<LevelComponent>();
        ASSERT_NE(nextPiece, nullptr) << next->gameObject().Path() << " has no joints";
        EXPECT_LT(Vector3::Distance(piece->GetOutVertex(), entryOf(*nextPiece)), 1e-3f)
            << piece->gameObject().Path() << " to " << nextPiece->gameObject().Path();
        road = next;
    }
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

TEST_P(LevelFilesTest, PickupsShowTheirLookUntilTaken) {
    size_t coins = 0;
    size_t keys = 0;
    for (const Transform* each : placed->gameObject().GetComponentsInChildren<Transform>(true)) {
        const SceneObject* object = &each->gameObject();
        if (!object->CompareTag("Coin") && !object->CompareTag("Key")) {
            continue;
        }
        (object->CompareTag("Coin") ? coins : keys) += 1;
        ASSERT_EQ(object->ChildCount(), 2u) << object->Path();
        EXPECT_TRUE(object->Child(0)->activeSelf()) << object->Path();
        EXPECT_FALSE(object->Child(1)->activeSelf()) << object->Path();
    }
    // Every level of the campaign lays coins along its road; the test level has none.
    EXPECT_EQ(coins > 0, GetParam() > 0);
    EXPECT_LE(keys, 1u);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelFilesTest, ::testing::Range(0, LevelCount), [](const auto& info) {
    return info.param == 0 ? std::string("test") : "level" + std::to_string(info.param);
});

}  // namespace
}  // namespace rw::test

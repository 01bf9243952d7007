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

struct LevelCase {
    const char* name;
    int index;
    const char* levelID;
    // Roads from the first to the finish, and the pickups along them.
    size_t roads;
    size_t coins;
    size_t keys;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const LevelCase& value, std::ostream* out) {
    *out << value.name;
}

const LevelCase Levels_[] = {
    {"test", 0, "0", 3, 0, 0},     {"level01", 1, "1", 6, 2, 1}, {"level02", 2, "2", 6, 2, 0},
    {"level03", 3, "3", 10, 2, 0}, {"level04", 4, "4", 9, 2, 0}, {"level05", 5, "5", 7, 2, 0},
    {"level06", 6, "6", 9, 2, 0},  {"level07", 7, "7", 9, 2, 0},
};

// Where the car leaves a road: its end, or for a road on a lift the end once the lift stands at its passing floor.
Vector3 ExitOf(const Spline& spline) {
    Vector3 end = spline.EvaluatePosition(1.0f);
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

// The volume that hands the car over to `spline`: its first child, or the lift's entry volume that names it.
const SceneObject* StartVolumeOf(const Spline& spline, const std::vector<BorderCollider*>& volumes) {
    for (const BorderCollider* volume : volumes) {
        if (volume->isMechanism && volume->spline.Get() == &spline) {
            return &volume->gameObject();
        }
    }
    const SceneObject* first = spline.gameObject().Child(0);
    return first && first->GetComponent<BorderCollider>() ? first : nullptr;
}

// Each level of the catalogue placed in a scene of its own, as the level manager places it.
class LevelFilesTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        catalogue = assets.Load<Levels>("levels/Levels.json");
        ASSERT_NE(catalogue, nullptr);
        const Level* level = catalogue->GetLevel(GetParam().index);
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
    EXPECT_EQ(catalogue->LevelCount(), std::size(Levels_));
    EXPECT_EQ(placed->levelID, GetParam().levelID);
    ASSERT_NE(placed->GetFirstSpline(), nullptr);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// From the first road on, every road ends where the next one begins, heading the same way, and the next road's
// start volume comes after this road's end volume: taken the other way round the car would forget the next road.
TEST_P(LevelFilesTest, EveryRoadJoinsTheNextUpToTheFinish) {
    TurnCurvesToTheirPassingHeading(placed->gameObject());
    const std::vector<Spline*> splines = placed->gameObject().GetComponentsInChildren<Spline>(true);
    const std::vector<BorderCollider*> volumes = placed->gameObject().GetComponentsInChildren<BorderCollider>(true);
    const Spline* road = placed->GetFirstSpline();
    size_t roads = 1;
    while (road != nullptr && !HoldsFinish(*road)) {
        const Vector3 exit = ExitOf(*road);
        const Spline* next = nullptr;
        for (const Spline* candidate : splines) {
            if (candidate != road && Vector3::Distance(candidate->EvaluatePosition(0.0f), exit) < 0.01f) {
                next = candidate;
            }
        }
        ASSERT_NE(next, nullptr) << "no road begins where " << road->gameObject().Path() << " ends";
        EXPECT_GT(Vector3::Dot(road->EvaluateTangent(1.0f), next->EvaluateTangent(0.0f)), 0.999f)
            << road->gameObject().Path();

        const SceneObject* start = StartVolumeOf(*next, volumes);
        ASSERT_NE(start, nullptr) << next->gameObject().Path() << " has no volume that hands the car over";
        const SceneObject* end = road->gameObject().Child(road->gameObject().ChildCount() - 1);
        ASSERT_NE(end->GetComponent<BorderCollider>(), nullptr) << road->gameObject().Path();
        const Vector3 joint = next->EvaluatePosition(0.0f);
        const Vector3 endOnFloor = end->transform().position() + (exit - road->EvaluatePosition(1.0f));
        EXPECT_LT(Vector3::Distance(start->transform().position(), joint), Vector3::Distance(endOnFloor, joint))
            << next->gameObject().Path();

        road = next;
        ASSERT_LE(++roads, splines.size()) << "the roads run in a circle";
    }
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(roads, GetParam().roads);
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
        ASSERT_LE(++roads, GetParam().roads) << "the pieces name each other in a circle";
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
    EXPECT_EQ(roads, GetParam().roads);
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
    EXPECT_EQ(coins, GetParam().coins);
    EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelFilesTest, ::testing::ValuesIn(Levels_),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test

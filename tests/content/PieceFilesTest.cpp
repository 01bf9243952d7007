#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "flow/LevelComponent.h"
#include "flow/MechanismComponent.h"
#include "mechanisms/LiftMechanism.h"
#include "mechanisms/Mechanisms.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "mechanisms/TrapMechanism.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/json/Json.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefab/DesignerEdit.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabWriter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/splines/Spline.h"
#include "tests/content/PassingPose.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "vehicle/BorderCollider.h"

namespace rw::test {
namespace {

// How a piece joins the next one: where its road ends, in its own space, and which way it heads there. Pieces are
// placed end to end, each starting at its local origin heading +Z.
struct PieceCase {
    const char* name;
    const char* file;
    Vector3 end;
    Vector3 heading;
    // A mechanism piece, taken through its entry volume instead of a start border volume.
    bool entersThroughMechanism;
    // A mechanism as placed from the piece file: lifts, bridges and barriers one press away from letting the car
    // on, a turntable curve at the heading that joins the road.
    bool startsPassable;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PieceCase& value, std::ostream* out) {
    *out << value.name;
}

const PieceCase Pieces[] = {
    {"start", "pieces/Start.json", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, false, false},
    {"straight", "pieces/Straight.json", {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}, false, false},
    {"finish", "pieces/Finish.json", {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}, false, false},
    {"curveRight", "pieces/CurveRight.json", {10.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 0.0f}, false, false},
    {"curveLeft", "pieces/CurveLeft.json", {-10.0f, 0.0f, 10.0f}, {-1.0f, 0.0f, 0.0f}, false, false},
    {"liftUp", "pieces/LiftUp.json", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, true, false},
    {"liftDown", "pieces/LiftDown.json", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, true, false},
    {"movableBridge", "pieces/MovableBridge.json", {0.0f, 0.0f, 12.0f}, {0.0f, 0.0f, 1.0f}, true, false},
    {"swingBridge", "pieces/SwingBridge.json", {0.0f, 0.0f, 12.0f}, {0.0f, 0.0f, 1.0f}, true, false},
    {"trap", "pieces/Trap.json", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, true, false},
    {"curve90Right", "pieces/Curve90Right.json", {10.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 0.0f}, true, true},
    {"curve90Left", "pieces/Curve90Left.json", {-10.0f, 0.0f, 10.0f}, {-1.0f, 0.0f, 0.0f}, true, true},
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The left edge of the road's top at a relative position along it, seen driving forward: where the generated
// pieces put their joints.
Vector3 LeftEdge(const Spline& spline, float relativePosition) {
    const Vector3 right = Vector3::Cross(Vector3::Up(), spline.EvaluateTangent(relativePosition)).Normalized();
    return spline.EvaluatePosition(relativePosition) - right * 2.0f;
}

// Each road piece of assets/pieces, placed at the origin of a scene of its own.
class PieceFilesTest : public ::testing::TestWithParam<PieceCase> {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        std::shared_ptr<const Prefab> prefab = assets.Load<Prefab>(GetParam().file);
        ASSERT_NE(prefab, nullptr);
        piece = Instantiate(*prefab, scene);
        ASSERT_NE(piece, nullptr);
        // On the piece's own child, or on the moving part of a mechanism that carries its road.
        const std::vector<Spline*> splines = piece->GetComponentsInChildren<Spline>(true);
        ASSERT_EQ(splines.size(), 1u);
        spline = splines.front();
        road = &spline->gameObject();
        ASSERT_EQ(road->name, "Road") << "every piece keeps its spline on an object named Road";
    }

    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
    Scene scene;
    SceneObject* piece = nullptr;
    SceneObject* road = nullptr;
    Spline* spline = nullptr;
};

TEST_P(PieceFilesTest, LoadsAndRunsAFrameWithoutAnError) {
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

TEST_P(PieceFilesTest, TheRoadRunsFromTheOriginToTheJoint) {
    ExpectNear(spline->EvaluatePosition(0.0f), Vector3(0.0f, 0.0f, 0.0f), 1e-3f, "start");
    ExpectNear(spline->EvaluateTangent(0.0f), Vector3(0.0f, 0.0f, 1.0f), 1e-3f, "start heading");
    ExpectNear(spline->EvaluatePosition(1.0f), GetParam().end, 1e-3f, "end");
    ExpectNear(spline->EvaluateTangent(1.0f), GetParam().heading, 1e-3f, "end heading");
    // The middle of a curve lies on its quarter circle, not on a corner cut short.
    if (GetParam().heading.z == 0.0f) {
        const Vector3 centre(GetParam().end.x, 0.0f, 0.0f);
        EXPECT_NEAR((spline->EvaluatePosition(0.5f) - centre).Magnitude(), 10.0f, 0.05f);
    }
}

// The car reads the volumes by sibling order: the first child of a road enters it at its beginning, any later one
// at its end.
TEST_P(PieceFilesTest, BorderVolumesStandAtBothEndsInTheOrderTheCarReads) {
    SceneObject* first = road->Child(0);
    SceneObject* last = road->Child(road->ChildCount() - 1);
    ASSERT_NE(last->GetComponent<BorderCollider>(), nullptr) << "the road's last child is its end volume";
    EXPECT_FALSE(last->GetComponent<BorderCollider>()->isMechanism);
    EXPECT_NEAR((last->transform().position() - GetParam().end).Magnitude(), 1.5f, 1e-3f);
    if (GetParam().entersThroughMechanism) {
        EXPECT_EQ(first->GetComponent<BorderCollider>(), nullptr)
            << "a border volume taken after the entry volume would make the car forget the mechanism";
        return;
    }
    ASSERT_NE(first->GetComponent<BorderCollider>(), nullptr) << "the road's first child is its start volume";
    EXPECT_NEAR((first->transform().position() - Vector3(0.0f, 0.0f, -0.5f)).Magnitude(), 0.0f, 1e-3f);
}

// A border volume is a trigger from the moment it is placed, not only from its first frame: one written solid
// goes into physics as a wall and is taken out again as a trigger, twice per piece at every restart of a level.
TEST_P(PieceFilesTest, BorderVolumesAreTriggersAsTheFileStands) {
    for (BorderCollider* border : piece->GetComponentsInChildren<BorderCollider>(true)) {
        const auto* box = border->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << border->gameObject().name;
        EXPECT_TRUE(box->isTrigger()) << border->gameObject().name;
    }
}

TEST_P(PieceFilesTest, AMechanismOwnsItsRoadAndIsEnteredThroughItsEntryVolume) {
    auto* mechanism = piece->GetComponent<Mechanisms>();
    if (!GetParam().entersThroughMechanism) {
        EXPECT_EQ(mechanism, nullptr);
        return;
    }
    ASSERT_NE(mechanism, nullptr);
    auto* body = piece->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr) << "the mechanism hears the car's exits through its own kinematic body";
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NE(mechanism->mechanismType, Mechanisms::MechanismType::None);
    EXPECT_NE(mechanism->mechanismColor, Mechanisms::MechanismColor::None);
    EXPECT_EQ(mechanism->IsPassable(), GetParam().startsPassable);
    if (const auto* lift = dynamic_cast<const LiftMechanism*>(mechanism)) {
        EXPECT_EQ(lift->passThroughPosition, static_cast<LiftMechanism::LiftPosition>(lift->moveDirection))
            << "one press takes the lift to its passing floor";
    }

    SceneObject* entry = piece->Find("Entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->parent(), piece) << "the entry stays put whatever the mechanism's moving part does";
    auto* volume = entry->GetComponent<BorderCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isMechanism);
    EXPECT_TRUE(volume->isInBorder);
    EXPECT_EQ(volume->spline.Get(), spline);
    EXPECT_EQ(spline->gameObject().GetComponentInParent<Mechanisms>(), mechanism);
    // The exit count ends the car's stay at its second exit: the entry and the end volume.
    size_t triggers = 0;
    for (const BoxCollider* box : piece->GetComponentsInChildren<BoxCollider>(true)) {
        triggers += box->isTrigger() || box->gameObject().GetComponent<BorderCollider>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(triggers, 2u);
}

// The designer step poses a mechanism's moving part as its flags say; on a stored piece it has nothing left to do.
TEST_P(PieceFilesTest, TheStoredPosesAreTheOnesItsFlagsDescribe) {
    std::shared_ptr<Prefab> copy = assets.LoadUnshared<Prefab>(GetParam().file);
    ASSERT_NE(copy, nullptr);
    const Json stored = PrefabWriter::Write(*copy);
    DesignerEdit::Apply(copy->root());
    EXPECT_EQ(PrefabWriter::Write(*copy), stored);
}

// Joints are the left edge of the road's top where the road enters and leaves the piece, read off the meshes the
// car drives on, so a level tool can snap any piece's exit onto any other's entry.
TEST_P(PieceFilesTest, ItsJointsLieWhereTheRoadEntersAndLeavesIt) {
    auto* joints = piece->GetComponent<LevelComponent>();
    ASSERT_NE(joints, nullptr);
    auto* mechanismJoints = dynamic_cast<MechanismComponent*>(joints);
    EXPECT_EQ(mechanismJoints != nullptr, GetParam().entersThroughMechanism);
    EXPECT_EQ(joints->GetSpline(), spline);
    EXPECT_EQ(joints->GetNextSpline(), nullptr) << "a piece on its own knows no road after it";

    LetThrough(scene, *piece);
    ExpectNear(joints->GetInVertex(), LeftEdge(*spline, 0.0f), 1e-3f, "in");
    ExpectNear(joints->GetOutVertex(), LeftEdge(*spline, 1.0f), 1e-3f, "out");
    if (mechanismJoints != nullptr) {
        EXPECT_TRUE(mechanismJoints->InVertexMesh && mechanismJoints->OutVertexMesh);
        EXPECT_EQ(joints->FoundMesh(), nullptr);
    }
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

TEST_P(PieceFilesTest, TheRoadIsSolidAndDrawn) {
    size_t solids = 0;
    for (const BoxCollider* box : piece->GetComponentsInChildren<BoxCollider>(true)) {
        const bool volume =
            box->gameObject().GetComponent<BorderCollider>() != nullptr || box->gameObject().CompareTag("Finish");
        solids += !volume && !box->isTrigger() ? 1 : 0;
    }
    EXPECT_GE(solids, 1u) << "a car let go on the road lands on it";
    const std::vector<MeshRenderer*> renderers = piece->GetComponentsInChildren<MeshRenderer>(true);
    EXPECT_GE(renderers.size(), 2u) << "the road and its lane mark";
    for (const MeshRenderer* renderer : renderers) {
        EXPECT_TRUE(renderer->mesh) << renderer->gameObject().Path();
        EXPECT_TRUE(renderer->material) << renderer->gameObject().Path();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PieceFilesTest, ::testing::ValuesIn(Pieces),
                         [](const auto& info) { return std::string(info.param.name); });

// What the moving part of a mechanism piece looks like in each of its states, placed at the origin.
class MechanismPieceTest : public ::testing::Test {
protected:
    SceneObject& Place(const char* file) {
        std::shared_ptr<const Prefab> prefab = assets.Load<Prefab>(file);
        EXPECT_NE(prefab, nullptr) << file;
        SceneObject* placed = prefab ? Instantiate(*prefab, scene) : nullptr;
        return placed != nullptr ? *placed : *scene.CreateObject("Missing");
    }
    Vector3 PointOf(SceneObject& piece, const char* part, const Vector3& local) {
        SceneObject* object = piece.Find(part);
        EXPECT_NE(object, nullptr) << part;
        return object != nullptr ? object->transform().TransformPoint(local) : Vector3::Zero();
    }

    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
    Scene scene;
};

// Each leaf hinges at its end of the gap; raised, both tips rise over the road, lowered they meet in the middle.
TEST_F(MechanismPieceTest, BridgeLeavesRiseFromTheirHingesAndMeetInTheMiddle) {
    SceneObject& piece = Place("pieces/MovableBridge.json");
    auto* bridge = piece.GetComponent<MovableBridgeMechanism>();
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(bridge->isOpen);
    const Vector3 nearTip = PointOf(piece, "Leaf0", Vector3(0.0f, 0.0f, 6.0f));
    const Vector3 farTip = PointOf(piece, "Leaf1", Vector3(0.0f, 0.0f, -6.0f));
    EXPECT_GT(nearTip.y, 5.0f);
    EXPECT_GT(farTip.y, 5.0f);
    EXPECT_LT(nearTip.z, farTip.z);

    bridge->isOpen = false;
    bridge->ApplyDesignerEdit();
    ExpectNear(PointOf(piece, "Leaf0", Vector3(0.0f, 0.0f, 6.0f)), Vector3(0.0f, 0.0f, 6.0f), 1e-4f, "near tip");
    ExpectNear(PointOf(piece, "Leaf1", Vector3(0.0f, 0.0f, -6.0f)), Vector3(0.0f, 0.0f, 6.0f), 1e-4f, "far tip");
}

// The deck stands the model upright and turns it; the slab below lies flat, across the road or along it.
TEST_F(MechanismPieceTest, ASwingDeckLiesFlatAcrossTheRoadOrAlongIt) {
    SceneObject& piece = Place("pieces/SwingBridge.json");
    auto* bridge = piece.GetComponent<SwingBridgeMechanism>();
    ASSERT_NE(bridge, nullptr);
    ASSERT_FALSE(bridge->isPassThrough);
    SceneObject* slab = piece.Find("Deck/Flat/Slab");
    ASSERT_NE(slab, nullptr);
    ExpectNear(slab->transform().up(), Vector3(0.0f, 1.0f, 0.0f), 1e-4f, "across: up");
    ExpectNear(slab->transform().forward(), Vector3(1.0f, 0.0f, 0.0f), 1e-4f, "across: forward");

    bridge->isPassThrough = true;
    bridge->ApplyDesignerEdit();
    EXPECT_TRUE(bridge->IsPassable());
    ExpectNear(slab->transform().up(), Vector3(0.0f, 1.0f, 0.0f), 1e-4f, "along: up");
    ExpectNear(slab->transform().forward(), Vector3(0.0f, 0.0f, 1.0f), 1e-4f, "along: forward");
    ExpectNear(slab->transform().position(), Vector3(0.0f, 0.0f, 0.0f), 1e-4f, "along: its road starts the piece's");
}

// Raised, the barrier stands on the road surface two high; sunk, it has no height.
TEST_F(MechanismPieceTest, ABarrierStandsOnTheRoadOnlyWhileRaised) {
    SceneObject& piece = Place("pieces/Trap.json");
    auto* trap = piece.GetComponent<TrapMechanism>();
    ASSERT_NE(trap, nullptr);
    ASSERT_TRUE(trap->isOpen);
    ExpectNear(PointOf(piece, "Barrier/Block", Vector3(0.0f, -0.5f, 0.0f)), Vector3(0.0f, 0.0f, 5.0f), 1e-4f, "foot");
    ExpectNear(PointOf(piece, "Barrier/Block", Vector3(0.0f, 0.5f, 0.0f)), Vector3(0.0f, 2.0f, 5.0f), 1e-4f, "top");

    trap->isOpen = false;
    trap->ApplyDesignerEdit();
    EXPECT_TRUE(trap->IsPassable());
    EXPECT_NEAR(PointOf(piece, "Barrier/Block", Vector3(0.0f, 0.5f, 0.0f)).y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace rw::test

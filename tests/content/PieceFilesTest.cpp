#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "mechanisms/LiftMechanism.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "platform/render/MeshRenderer.h"
#include "platform/splines/Spline.h"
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
    // Taken through a mechanism entry volume instead of a start border volume.
    bool entersThroughMechanism;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PieceCase& value, std::ostream* out) {
    *out << value.name;
}

const PieceCase Pieces[] = {
    {"start", "pieces/Start.json", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, false},
    {"straight", "pieces/Straight.json", {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}, false},
    {"finish", "pieces/Finish.json", {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}, false},
    {"curveRight", "pieces/CurveRight.json", {10.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 0.0f}, false},
    {"curveLeft", "pieces/CurveLeft.json", {-10.0f, 0.0f, 10.0f}, {-1.0f, 0.0f, 0.0f}, false},
    {"liftUp", "pieces/LiftUp.json", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, true},
    {"liftDown", "pieces/LiftDown.json", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, true},
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Each road piece of assets/pieces, placed at the origin of a scene of its own.
class PieceFilesTest : public ::testing::TestWithParam<PieceCase> {
protected:
    void SetUp() override {
        Time::Reset();
        std::shared_ptr<const Prefab> prefab = assets.Load<Prefab>(GetParam().file);
        ASSERT_NE(prefab, nullptr);
        piece = Instantiate(*prefab, scene);
        ASSERT_NE(piece, nullptr);
        road = piece->Find("Road");
        ASSERT_NE(road, nullptr) << "every piece keeps its spline on a child named Road";
        spline = road->GetComponent<Spline>();
        ASSERT_NE(spline, nullptr);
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
            << "a border volume taken after the entry volume would make the car forget the lift";
        return;
    }
    ASSERT_NE(first->GetComponent<BorderCollider>(), nullptr) << "the road's first child is its start volume";
    EXPECT_NEAR((first->transform().position() - Vector3(0.0f, 0.0f, -0.5f)).Magnitude(), 0.0f, 1e-3f);
}

TEST_P(PieceFilesTest, ALiftCarriesItsRoadAndIsEnteredThroughItsEntryVolume) {
    auto* lift = piece->GetComponent<LiftMechanism>();
    if (!GetParam().entersThroughMechanism) {
        EXPECT_EQ(lift, nullptr);
        return;
    }
    ASSERT_NE(lift, nullptr);
    auto* body = piece->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr) << "the lift hears the car's exits through its own kinematic body";
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NE(lift->mechanismColor, Mechanisms::MechanismColor::None);
    EXPECT_EQ(lift->passThroughPosition, static_cast<LiftMechanism::LiftPosition>(lift->moveDirection))
        << "one press takes the lift to its passing floor";
    EXPECT_FALSE(lift->IsPassable()) << "the car must wait on the lift for the press";

    SceneObject* entry = piece->Find("Entry");
    ASSERT_NE(entry, nullptr);
    auto* volume = entry->GetComponent<BorderCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isMechanism);
    EXPECT_TRUE(volume->isInBorder);
    EXPECT_EQ(volume->spline.Get(), spline);
    EXPECT_EQ(spline->gameObject().GetComponentInParent<LiftMechanism>(), lift) << "the road rides with the lift";
    // The exit count ends the car's stay at its second exit: the entry and the end volume.
    size_t triggers = 0;
    for (const BoxCollider* box : piece->GetComponentsInChildren<BoxCollider>(true)) {
        triggers += box->isTrigger || box->gameObject().GetComponent<BorderCollider>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(triggers, 2u);
}

TEST_P(PieceFilesTest, TheRoadIsSolidAndDrawn) {
    size_t solids = 0;
    for (const BoxCollider* box : piece->GetComponentsInChildren<BoxCollider>(true)) {
        const bool volume =
            box->gameObject().GetComponent<BorderCollider>() != nullptr || box->gameObject().CompareTag("Finish");
        solids += !volume && !box->isTrigger ? 1 : 0;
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

}  // namespace
}  // namespace rw::test

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "flow/LevelComponent.h"
#include "flow/LevelComponents.h"
#include "flow/MechanismComponent.h"
#include "flow/MechanismComponents.h"
#include "platform/assets/AssetMenu.h"
#include "platform/assets/Mesh.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A strip of road 4 wide and `length` long from the origin along +Z, in slices: vertex 2i is the left edge of slice
// i, 2i + 1 its right edge, as the generated road meshes start.
AssetRef<Mesh> RoadStrip(float length, int slices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Strip";
    for (int i = 0; i <= slices; ++i) {
        const float z = length * static_cast<float>(i) / static_cast<float>(slices);
        mesh->vertices.push_back(Vector3(-2.0f, 0.0f, z));
        mesh->vertices.push_back(Vector3(2.0f, 0.0f, z));
    }
    return AssetRef<Mesh>(std::shared_ptr<const Mesh>(mesh));
}

MeshRenderer& AddRoad(SceneObject& object, float length, int slices) {
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = RoadStrip(length, slices);
    return *renderer;
}

class LevelComponentTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }

    // A straight piece 20 long whose joints are the left edge of its road at both ends: vertices 0 and 8.
    LevelComponent& AddStraight() {
        SceneObject* object = scene.CreateObject("Straight");
        AddRoad(*object, 20.0f, 4);
        auto* piece = object->AddComponent<LevelComponent>();
        piece->In = 0;
        piece->Out = 8;
        return *piece;
    }

    // A bridge whose road enters on the near leaf's deck (6 long from its hinge at 0) and leaves on the far leaf's
    // (6 long up to its hinge at 12). Its own object carries a mesh of its own, which the joints must not read.
    MechanismComponent& AddBridge() {
        SceneObject* root = scene.CreateObject("Bridge");
        AddRoad(*root, 100.0f, 1);
        SceneObject* nearLeaf = root->CreateChild("Leaf0");
        SceneObject* farLeaf = root->CreateChild("Leaf1");
        farLeaf->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 6.0f));
        auto* bridge = root->AddComponent<MechanismComponent>();
        bridge->InVertexMesh = &AddRoad(*nearLeaf, 6.0f, 2);
        bridge->OutVertexMesh = &AddRoad(*farLeaf, 6.0f, 2);
        bridge->In = 0;
        bridge->Out = 4;
        return *bridge;
    }

    LogCapture log;
    Scene scene;
};

// Where a piece placed on the scene says its road enters and leaves.
struct PlacedCase {
    const char* name;
    Vector3 position;
    float yaw;
    Vector3 in;
    Vector3 out;
};

void PrintTo(const PlacedCase& value, std::ostream* out) {
    *out << value.name;
}

const PlacedCase Placed[] = {
    {"atTheOrigin", {0.0f, 0.0f, 0.0f}, 0.0f, {-2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 20.0f}},
    {"moved", {5.0f, 1.0f, -3.0f}, 0.0f, {3.0f, 1.0f, -3.0f}, {3.0f, 1.0f, 17.0f}},
    {"turnedRight", {0.0f, 0.0f, 0.0f}, 90.0f, {0.0f, 0.0f, 2.0f}, {20.0f, 0.0f, 2.0f}},
    {"movedAndTurnedBack", {10.0f, 0.0f, 10.0f}, 180.0f, {12.0f, 0.0f, 10.0f}, {12.0f, 0.0f, -10.0f}},
};

class PlacedPieceTest : public LevelComponentTest, public ::testing::WithParamInterface<PlacedCase> {};

TEST_P(PlacedPieceTest, AnswersItsJointsWhereThePieceNowStands) {
    LevelComponent& piece = AddStraight();
    piece.transform().SetPosition(GetParam().position);
    piece.transform().SetEulerAngles(Vector3(0.0f, GetParam().yaw, 0.0f));
    ExpectNear(piece.GetInVertex(), GetParam().in, "in");
    ExpectNear(piece.GetOutVertex(), GetParam().out, "out");
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PlacedPieceTest, ::testing::ValuesIn(Placed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelComponentTest, FindsTheRoadMeshOnFirstUseAndKeepsIt) {
    LevelComponent& piece = AddStraight();
    EXPECT_EQ(piece.FoundMesh(), nullptr);
    ExpectNear(piece.GetOutVertex(), Vector3(-2.0f, 0.0f, 20.0f), "first use");
    EXPECT_EQ(piece.FoundMesh(), piece.gameObject().GetComponent<MeshRenderer>());
    piece.transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    ExpectNear(piece.GetInVertex(), Vector3(-2.0f, 0.0f, 5.0f), "second use");
    EXPECT_EQ(piece.FoundMesh(), piece.gameObject().GetComponent<MeshRenderer>());
}

// A mechanism's joints ride on its two meshes, which may move apart from each other and from the piece.
struct MovedPartCase {
    const char* name;
    // Applied to the piece's own object, the near leaf and the far leaf.
    void (*move)(Transform& piece, Transform& nearLeaf, Transform& farLeaf);
    Vector3 in;
    Vector3 out;
};

void PrintTo(const MovedPartCase& value, std::ostream* out) {
    *out << value.name;
}

const MovedPartCase MovedParts[] = {
    {"atRest", [](Transform&, Transform&, Transform&) {}, {-2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 12.0f}},
    {"farLeafPulledAway",
     [](Transform&, Transform&, Transform& farLeaf) { farLeaf.SetLocalPosition(Vector3(0.0f, 0.0f, 10.0f)); },
     {-2.0f, 0.0f, 0.0f},
     {-2.0f, 0.0f, 16.0f}},
    {"nearLeafTurnedAbout",
     [](Transform&, Transform& nearLeaf, Transform&) { nearLeaf.SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f)); },
     {2.0f, 0.0f, 0.0f},
     {-2.0f, 0.0f, 12.0f}},
    {"leavesLiftedApart",
     [](Transform&, Transform& nearLeaf, Transform& farLeaf) {
         nearLeaf.SetLocalPosition(Vector3(0.0f, 3.0f, -1.0f));
         farLeaf.SetLocalPosition(Vector3(0.0f, -3.0f, 7.0f));
     },
     {-2.0f, 3.0f, -1.0f},
     {-2.0f, -3.0f, 13.0f}},
    {"wholePieceMoved",
     [](Transform& piece, Transform&, Transform&) { piece.SetPosition(Vector3(100.0f, 0.0f, 0.0f)); },
     {98.0f, 0.0f, 0.0f},
     {98.0f, 0.0f, 12.0f}},
};

class MechanismPartsTest : public LevelComponentTest, public ::testing::WithParamInterface<MovedPartCase> {};

TEST_P(MechanismPartsTest, JointsFollowTheirOwnMeshes) {
    MechanismComponent& bridge = AddBridge();
    SceneObject& root = bridge.gameObject();
    GetParam().move(root.transform(), root.Find("Leaf0")->transform(), root.Find("Leaf1")->transform());
    ExpectNear(bridge.GetInVertex(), GetParam().in, "in");
    ExpectNear(bridge.GetOutVertex(), GetParam().out, "out");
    EXPECT_EQ(bridge.FoundMesh(), nullptr) << "a mechanism never reads the mesh on its own object";
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MechanismPartsTest, ::testing::ValuesIn(MovedParts),
                         [](const auto& info) { return std::string(info.param.name); });

// A joint that cannot be read is a broken piece: reported once, naming the piece and the joint, and answered with
// the piece's position so an editor keeps working.
TEST_F(LevelComponentTest, AnIndexOutsideTheMeshIsReportedOnceAndAnsweredWithThePiece) {
    LevelComponent& piece = AddStraight();
    piece.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    piece.Out = 10;
    ExpectNear(piece.GetOutVertex(), Vector3(1.0f, 2.0f, 3.0f), "fallback");
    ExpectNear(piece.GetOutVertex(), Vector3(1.0f, 2.0f, 3.0f), "fallback again");
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_EQ(log.Texts(Log::Level::Error).front(),
              "The joint Out of the piece 'Straight' cannot be read: 10 is outside the mesh 'Strip' of 10 vertices; "
              "the piece's position stands in for it.");
    ExpectNear(piece.GetInVertex(), Vector3(-1.0f, 2.0f, 3.0f), "the other joint still reads");
}

TEST_F(LevelComponentTest, MissingMeshesAreNamedInTheReport) {
    auto* bare = scene.CreateObject("Bare")->AddComponent<LevelComponent>();
    ExpectNear(bare->GetInVertex(), Vector3::Zero(), "no road mesh");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "'Bare' cannot be read: the piece's object has no MeshRenderer"));

    MechanismComponent& bridge = AddBridge();
    bridge.OutVertexMesh = nullptr;
    ExpectNear(bridge.GetOutVertex(), Vector3::Zero(), "no exit mesh");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "The joint Out of the piece 'Bridge' cannot be read: OutVertexMesh"));
}

// The palettes are made from the editor's asset menu, beside the level catalogue.
TEST(PaletteMenuTest, BothPalettesHaveTheirEntries) {
    struct Expected {
        std::string type;
        std::string label;
        std::string fileName;
        int32_t order;
    };
    const Expected expected[] = {
        {"LevelComponents", "Level Components", "LevelComponents", 4},
        {"MechanismComponents", "Mechanism Components", "MechanismComponents", 5},
    };
    for (const Expected& palette : expected) {
        bool found = false;
        for (const AssetMenu::Entry& entry : AssetMenu::Entries()) {
            if (entry.TypeName() != palette.type) {
                continue;
            }
            found = true;
            EXPECT_EQ(entry.label, palette.label);
            EXPECT_EQ(entry.defaultFileName, palette.fileName);
            EXPECT_EQ(entry.order, palette.order);
        }
        EXPECT_TRUE(found) << palette.type;
    }
}

}  // namespace
}  // namespace rw::test

/*
 * Lays roads piece by piece in a new level and checks where each piece lands, which way it faces
 * and which spline follows it. The editor's selection steers this: a piece goes in after the
 * selected one and is then selected itself, so placing several in a row builds a road. Selecting
 * an earlier piece first turns the next placement into an insertion, which shifts what comes after
 * it.
 */
#include <gtest/gtest.h>

#include "editor/model/AssetCreation.h"
#include "editor/model/PassingPose.h"
#include "editor/model/PiecePalette.h"
#include "editor/model/PiecePlacer.h"
#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "platform/core/Transform.h"
#include "tests/editor/EditorFixture.h"

namespace rw::test {
namespace {

// Gives each test an empty level of its own, held in memory and not saved by these tests.
class PiecePlacerTest : public EditorFixture {
protected:
    void SetUp() override {
        // The base goes first because it resets the engine globals; the document has to be made
        // after that reset.
        EditorFixture::SetUp();
        editor = std::make_unique<DocumentEditor>(AssetCreation::NewLevel(assets, formats, "levels/Level_60.json"));
    }
    // Takes the piece's file name without folder or extension. The new object is reached through
    // the selection, which placing moves to it.
    SceneObject& Place(const std::string& piece) {
        const EditResult placed = PiecePlacer::Place(*editor, "pieces/" + piece + ".json");
        EXPECT_TRUE(placed.ok) << placed.message;
        return *editor->selected();
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }

    // As a member of the derived class it is destroyed before the fixture's assets and formats,
    // which it was made from.
    std::unique_ptr<DocumentEditor> editor;
};

TEST_F(PiecePlacerTest, ListsThePalettesInTheirOrder) {
    const PiecePalette palette = PiecePalette::Load(assets);
    ASSERT_FALSE(palette.entries().empty());
    EXPECT_EQ(palette.entries().front().label, "Start");
    EXPECT_EQ(palette.entries().front().kind, PiecePalette::Kind::Start);
    ASSERT_NE(palette.Find("Trap"), nullptr);
    EXPECT_EQ(palette.Find("Trap")->kind, PiecePalette::Kind::Mechanism);
    EXPECT_EQ(palette.Find("CurveLeft")->assetPath, "pieces/CurveLeft.json");
}

// Each piece's entry lands on the exit of the one before, turned to the road's heading there, and the two are
// chained; the first piece is the level's first spline.
TEST_F(PiecePlacerTest, SnapsEachPieceToTheExitOfTheOneBefore) {
    SceneObject& start = Place("Start");
    ExpectNear(start.transform().localPosition(), Vector3::Zero(), "start");
    const Level& level = *editor->root()->GetComponent<Level>();
    EXPECT_EQ(level.GetFirstSpline(), start.GetComponent<LevelComponent>()->GetSpline());

    for (const char* piece : {"Straight", "CurveRight", "Straight", "MovableBridge", "CurveLeft", "LiftUp", "Straight",
                              "Curve90Left", "Finish"}) {
        // The exit is read before placing, since Place moves the selection on to the new piece.
        SceneObject* before = editor->selected();
        Joint exit;
        ASSERT_TRUE(PassingPose::Exit(*before, exit));
        SceneObject& placed = Place(piece);
        Joint entry;
        ASSERT_TRUE(PassingPose::Entry(placed, entry)) << piece;
        ExpectNear(entry.point, exit.point, piece);
        EXPECT_NEAR(entry.heading, exit.heading, 1e-2f) << piece;
        EXPECT_EQ(before->GetComponent<LevelComponent>()->GetNextSpline(),
                  placed.GetComponent<LevelComponent>()->GetSpline())
            << piece;
    }
    // As the level tools lay them: after a right curve the road heads +X; a lift lets the car off a floor higher.
    ExpectNear(Find(*editor, "Road_04").transform().localPosition(), {10.0f, 0.0f, 40.0f}, "after the curve");
    // The straight ahead of this curve adds 20 along z: with the curve directly behind the start,
    // as in the insertion test further down, the next piece sits at z 20 instead of 40.
    EXPECT_NEAR(Find(*editor, "Road_04").transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(Find(*editor, "Road_07").transform().localPosition().y, 10.0f, 1e-3f);
}

// Numbers in names follow the order of placing, not the order along the road: after the insertion
// Road_02 is still the straight and Road_03 still the finish.
TEST_F(PiecePlacerTest, PlacingAfterASelectedPieceInsertsIntoTheRoad) {
    SceneObject& first = Place("Start");
    Place("Straight");
    SceneObject& finish = Place("Finish");
    const Spline* finishSpline = finish.GetComponent<LevelComponent>()->GetSpline();
    // The finish was placed last and is selected, so without this the trap would go behind it.
    editor->Select(editor->root()->Find(first.name));
    SceneObject& inserted = Place("Trap");
    EXPECT_EQ(inserted.GetComponent<LevelComponent>()->GetNextSpline(),
              Find(*editor, "Road_02").GetComponent<LevelComponent>()->GetSpline());
    EXPECT_NE(finishSpline, nullptr);
    // The rest of the road moved along by the trap's length.
    ExpectNear(Find(*editor, "Road_02").transform().localPosition(), {0.0f, 0.0f, 20.0f}, "pushed along");
    // The straight at z 20 is 20 long, which puts the finish at 40.
    ExpectNear(Find(*editor, "Road_03").transform().localPosition(), {0.0f, 0.0f, 40.0f}, "pushed along");
    // With nothing selected the piece goes on from the end of the road.
    editor->Select(nullptr);
    // A finish does not close the road to further pieces: it stands at z 40, is 20 long, and the
    // next piece starts at 60.
    SceneObject& last = Place("Straight");
    ExpectNear(last.transform().localPosition(), {0.0f, 0.0f, 60.0f}, "after the finish");
}

TEST_F(PiecePlacerTest, ACurvePutInTheMiddleTurnsTheRestOfTheRoad) {
    SceneObject& start = Place("Start");
    Place("Straight");
    Place("Finish");
    editor->Select(&start);
    Place("CurveRight");
    ExpectNear(Find(*editor, "Road_02").transform().localPosition(), {10.0f, 0.0f, 20.0f}, "after the curve");
    EXPECT_NEAR(Find(*editor, "Road_02").transform().localEulerAngles().y, 90.0f, 1e-3f);
    // The straight now starts at x 10 and heads +X, so its length of 20 counts along x: the finish
    // lands at x 30 while z stays 20.
    ExpectNear(Find(*editor, "Road_03").transform().localPosition(), {30.0f, 0.0f, 20.0f}, "the finish");
}

// Calls PiecePlacer directly, as the fixture's Place would report a refusal as a failure. The
// child count shows that a refused piece leaves nothing behind in the level.
TEST_F(PiecePlacerTest, RefusesWhatCannotBePlaced) {
    EXPECT_FALSE(PiecePlacer::Place(*editor, "pieces/Coin.json").ok);
    EXPECT_FALSE(PiecePlacer::Place(*editor, "pieces/Nothing.json").ok);
    EXPECT_EQ(editor->root()->ChildCount(), 0u);
}

}  // namespace
}  // namespace rw::test

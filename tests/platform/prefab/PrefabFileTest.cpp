/*
 * Checks that prefab files load into the right trees and are saved back in the right form. Loading
 * is judged by the values and references found in the tree, among them overrides that reach
 * through nested placements. Saving is judged by the JSON or text PrefabWriter gives for a prefab,
 * either untouched or edited in memory first. Shared prefabs from Load are const, so the tests
 * that edit a level take their own with LoadUnshared. Where something cannot be saved, the tests
 * compare the captured log with the exact message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabWriter.h"
#include "platform/reflect/ObjectPath.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/platform/prefab/TrackComponents.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::LogCapture;
using test::TrackLevel;
using test::TrackLift;
using test::TrackMechanism;
using test::TrackPiece;
using test::TrackSpline;

const SceneObject* Find(const SceneObject& root, std::string_view path) {
    return ObjectPath::Resolve(root, path);
}

// Null when the path does not resolve or the object has no T. The component comes back non-const
// even from a const root, and the editing test assigns through it.
template <class T>
T* At(const SceneObject& root, std::string_view path) {
    const SceneObject* object = ObjectPath::Resolve(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

class PrefabRoundTripTest : public ::testing::TestWithParam<const char*> {};

// Files as the tools write them: loading and saving again must not change a byte, nested prefabs included.
TEST_P(PrefabRoundTripTest, SavingALoadedFileGivesTheSameBytes) {
    // Capturing starts before the load, so a warning given while reading the file fails the test
    // as well.
    LogCapture log;
    AssetDatabase assets(test::TestData("prefab"));
    std::shared_ptr<const Prefab> prefab = assets.Load<Prefab>(GetParam());
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // The comparison is on the raw text, so key order, spacing and number format count as well as
    // the values.
    EXPECT_EQ(PrefabWriter::ToText(*prefab), test::ReadText(test::TestData("prefab") / GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PrefabRoundTripTest,
                         ::testing::Values("mechanisms/Lift.json", "pieces/Straight.json", "pieces/LiftPiece.json",
                                           "levels/Level_01.json", "scenes/Main.json"));

class PrefabFileTest : public ::testing::Test {
protected:
    LogCapture log;
    AssetDatabase assets{test::TestData("prefab")};
};

// Level_01 places Straight (Road_01) and LiftPiece (Road_02), which itself places Lift.
TEST_F(PrefabFileTest, PlacedPrefabsAreCopiedWithTheirOverrides) {
    std::shared_ptr<const Prefab> level = assets.Load<Prefab>("levels/Level_01.json");
    ASSERT_NE(level, nullptr);
    const SceneObject& root = level->root();

    const TrackLevel* data = level->RootComponent<TrackLevel>();
    ASSERT_NE(data, nullptr);
    // Both sides are pointers into the same loaded tree, so this tests identity and not merely
    // equal contents.
    EXPECT_EQ(data->firstSpline.Get(), At<TrackSpline>(root, "Road_01/Spline"));
    ASSERT_EQ(data->pieces.size(), 2u);
    EXPECT_EQ(data->pieces[1].Get(), At<TrackPiece>(root, "Road_02"));

    // The override's reference is a path from the level's root, into the other placed piece.
    const TrackPiece* first = At<TrackPiece>(root, "Road_01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nextSpline.Get(), At<TrackSpline>(root, "Road_02/Spline"));
    // References inside a placed copy point into that copy.
    EXPECT_EQ(first->spline.Get(), At<TrackSpline>(root, "Road_01/Spline"));
    // The second coin is off and the third is on, which shows that the flag was set on one of
    // several siblings and not on the group.
    EXPECT_FALSE(Find(root, "Road_01/Coins")->Child(1)->activeSelf());
    EXPECT_TRUE(Find(root, "Road_01/Coins")->Child(2)->activeSelf());

    // An override of the level reaches into the prefab that the piece places; the piece's own override stays.
    const TrackLift* lift = At<TrackLift>(root, "Road_02/Lift");
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->mechanismColor, TrackMechanism::MechanismColor::Red);
    // The placed lift reads 3, while the height in Lift.json itself is 2, as checked further down.
    EXPECT_FLOAT_EQ(lift->height, 2.0f + 1.0f);
    EXPECT_EQ(lift->platform.Get(), Find(root, "Road_02/Lift/Deck"));
    ASSERT_TRUE(lift->paint);
    EXPECT_EQ(lift->paint->name, "Paint_Yellow");
    EXPECT_EQ(Find(root, "Road_02/Lift")->tag, "Mechanism");
    EXPECT_EQ(Find(root, "Road_02/Lift")->transform().localPosition(), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(Find(root, "Road_02")->transform().localEulerAngles(), Vector3(0.0f, 90.0f, 0.0f));
    // Angles read back in positive form: 270 stands for the same turn as -90.
    EXPECT_EQ(Find(root, "Road_02/Lift/Deck")->transform().localEulerAngles(), Vector3(270.0f, 90.0f, 90.0f));

    // The placed prefabs themselves are untouched.
    std::shared_ptr<const Prefab> liftPrefab = assets.Load<Prefab>("mechanisms/Lift.json");
    EXPECT_EQ(liftPrefab->RootComponent<TrackLift>()->mechanismColor, TrackMechanism::MechanismColor::Blue);
    EXPECT_FLOAT_EQ(liftPrefab->RootComponent<TrackLift>()->height, 2.0f);
    EXPECT_EQ(At<TrackLift>(assets.Load<Prefab>("pieces/LiftPiece.json")->root(), "Lift")->mechanismColor,
              TrackMechanism::MechanismColor::Blue);
    // Compares addresses: copying a prefab copies the reference to the material, not the material.
    EXPECT_EQ(lift->paint.Get(), liftPrefab->RootComponent<TrackLift>()->paint.Get()) << "one shared material";
}

// Taken as a vector so that a test compares the whole list in order; an extra, missing or moved
// override fails.
std::vector<Json> OverridesOf(const Json& level, size_t child) {
    return level["children"][child]["overrides"];
}

// The editor changes a loaded level and saves it: changes inside placed prefabs become overrides, the file's own
// overrides keep their places, and nothing is expanded.
TEST_F(PrefabFileTest, EditsInsidePlacedPrefabsAreSavedAsOverrides) {
    // The edits below write into the tree, which needs a prefab of the test's own; Load hands out
    // a pointer to const.
    std::shared_ptr<Prefab> level = assets.LoadUnshared<Prefab>("levels/Level_01.json");
    ASSERT_NE(level, nullptr);
    SceneObject& root = level->root();
    At<TrackSpline>(root, "Road_01/Spline")->length = 25.0f;
    ObjectPath::Resolve(root, "Road_01/Coins")->Child(1)->SetActive(true);
    At<TrackLift>(root, "Road_02/Lift")->height = 4.0f;
    // Finish lies outside the placed piece. In the saved override the "path" is counted from the
    // piece, as in "Lift", but the "ref" is counted from the level's root.
    At<TrackLift>(root, "Road_02/Lift")->platform = ObjectPath::Resolve(root, "Finish");
    ObjectPath::Resolve(root, "Road_02/Lift/Deck")->transform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));

    const Json saved = PrefabWriter::Write(*level);
    // Coins/Coin[1] is the coin reached by Child(1) above, so the index in a path starts at 0.
    EXPECT_EQ(OverridesOf(saved, 0),
              (std::vector<Json>{Json::parse(R"({"path": "", "component": "TrackPiece", "field": "nextSpline",
                                                 "value": {"ref": "Road_02/Spline", "component": "TrackSpline"}})"),
                                 Json::parse(R"({"path": "Coins/Coin[1]", "field": "active", "value": true})"),
                                 Json::parse(R"({"path": "Spline", "component": "TrackSpline", "field": "length",
                                                 "value": 25.0})")}));
    EXPECT_EQ(OverridesOf(saved, 1),
              (std::vector<Json>{
                  Json::parse(R"({"path": "Lift", "component": "TrackLift", "field": "mechanismColor",
                                  "value": "Red"})"),
                  Json::parse(R"({"path": "Lift", "component": "TrackLift", "field": "height", "value": 4.0})"),
                  Json::parse(R"({"path": "Lift", "component": "TrackLift", "field": "platform",
                                  "value": {"ref": "Finish"}})"),
                  Json::parse(R"({"path": "Lift/Deck", "component": "Transform", "field": "localPosition",
                                  "value": [0.0, 1.0, 0.0]})")}));
    // The placement must stay a reference to its file; a list of children here would mean the
    // piece had been written out in full.
    EXPECT_FALSE(saved["children"][0].contains("children"));
    EXPECT_TRUE(log.Lines().empty());

    // And the saved level loads back as edited.
    test::TestFolder folder;
    // The level names its pieces by path, and those name the lift and the paint in turn, so the
    // new folder needs these files before the level can load from it.
    for (const char* file :
         {"pieces/Straight.json", "pieces/LiftPiece.json", "mechanisms/Lift.json", "materials/Paint_Yellow.json"}) {
        folder.Write(file, test::ReadText(test::TestData("prefab") / file));
    }
    folder.Write("levels/Level_01.json", PrefabWriter::ToText(*level));
    AssetDatabase edited(folder.path());
    std::shared_ptr<const Prefab> reloaded = edited.Load<Prefab>("levels/Level_01.json");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FLOAT_EQ(At<TrackSpline>(reloaded->root(), "Road_01/Spline")->length, 25.0f);
    EXPECT_FLOAT_EQ(At<TrackLift>(reloaded->root(), "Road_02/Lift")->height, 4.0f);
    EXPECT_EQ(At<TrackLift>(reloaded->root(), "Road_02/Lift")->platform.Get(), Find(reloaded->root(), "Finish"));
    // Saving the reloaded level must give the file's text again, so the overrides written by the
    // edit are stable.
    EXPECT_EQ(PrefabWriter::ToText(*reloaded), folder.Read("levels/Level_01.json"));
}

TEST_F(PrefabFileTest, APrefabPlacedInCodeIsSavedAsAPlacement) {
    std::shared_ptr<Prefab> level = assets.LoadUnshared<Prefab>("levels/Level_01.json");
    ASSERT_NE(level, nullptr);
    // The new copy becomes a child of the level's root inside the template, without a scene, and
    // is remembered as coming from Straight.json.
    SceneObject* placed = level->PlaceInstance(level->root(), assets.Load<Prefab>("pieces/Straight.json"));
    ASSERT_NE(placed, nullptr);
    placed->name = "Road_03";
    placed->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_NE(placed->Find("Spline")->GetComponent<TrackSpline>(), nullptr) << "the template holds the copy";

    const Json saved = PrefabWriter::Write(*level);
    // The name and position belong to the placement itself, and nothing else was changed, so the
    // entry has no "overrides" key.
    EXPECT_EQ(saved["children"].back(), Json::parse(R"({"prefab": "pieces/Straight.json", "name": "Road_03",
                                                          "transform": {"localPosition": [0.0, 0.0, 20.0]}})"));
}

TEST_F(PrefabFileTest, ObjectsAddedToAPlacedPrefabAreReportedWhenSaving) {
    std::shared_ptr<Prefab> level = assets.LoadUnshared<Prefab>("levels/Level_01.json");
    ASSERT_NE(level, nullptr);
    // An override sets a field on something the prefab already has, so an added object cannot be
    // expressed as one. The test checks that the loss is reported once, with the place it
    // happened.
    ObjectPath::Resolve(level->root(), "Road_01/Coins")->CreateChild("Coin");
    PrefabWriter::Write(*level);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "levels/Level_01.json: the placed prefab 'Level_01/Road_01' no longer matches 'pieces/Straight.json' at "
              "'Coins': objects and components added to or removed from a placed prefab are not saved; change the "
              "prefab itself instead");
}

TEST_F(PrefabFileTest, AReferenceOutOfThePrefabIsSavedAsEmptyAndReported) {
    auto elsewhere = SceneObject::CreateDetached("Elsewhere");
    auto root = SceneObject::CreateDetached("Piece");
    root->AddComponent<TrackLift>()->platform = elsewhere.get();
    // The tree is moved into the prefab, so root must not be used after this line. The path is set
    // by hand because the prefab was not loaded from a file, and the message below begins with it.
    Prefab prefab(std::move(root));
    prefab.path = "pieces/Loose.json";

    const Json saved = PrefabWriter::Write(prefab);
    // The field stays in the JSON with a null value; it is not left out.
    EXPECT_TRUE(saved["components"][0]["platform"].is_null());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "pieces/Loose.json: Piece TrackLift.platform refers to 'Elsewhere', which is outside the prefab; it is "
              "saved as empty");
}

}  // namespace
}  // namespace rw

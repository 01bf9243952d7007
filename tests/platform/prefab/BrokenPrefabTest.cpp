/*
 * Feeds deliberately faulty prefab JSON to AssetDatabase and checks both what is logged and what
 * still loads. Each BrokenCase carries the files to write, the expected error prefixes and an
 * optional check of the surviving prefab. The test writes the files into a temporary folder,
 * captures the log, loads one root file, compares the error lines, and then expects either a null
 * prefab or one that passes the check. Find and At look objects and components up by path for
 * those checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/SceneObject.h"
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
using test::TrackSpline;

// A piece to place: a spline and two coins.
constexpr const char* PieceFile = R"({"name": "Piece", "children": [
    {"name": "Spline", "components": [{"type": "TrackSpline", "length": 8}]},
    {"name": "Coins", "children": [{"name": "Coin"}, {"name": "Coin"}]}]})";

// One row of the table. The errors and the check are independent: a case with a null check still
// has its log lines compared before the test looks at the prefab.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    // Maps a path inside the test folder to the text written there. The file that gets loaded is
    // L.json, or A.json when the case has no L.json, so a new case needs one of the two.
    std::map<std::string, std::string> files;
    // Each error line, in order, starts with one of these.
    std::vector<std::string> errors;
    // What must still have loaded; nullptr when the file cannot be used at all.
    std::function<void(const Prefab&)> check;
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the namespace of BrokenCase. Without it, test listings and failures would show the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) {
    return out << c.name;
}

// Gives nullptr when nothing is at the path, which lets checks compare the result directly. Paths
// start below the root: "B/Spline" in the prefab A means the child B, then its child Spline.
const SceneObject* Find(const SceneObject& root, std::string_view path) {
    return ObjectPath::Resolve(root, path);
}

// T can't be deduced and is named at the call, as in At<TrackSpline>(p, "B"). An empty path stands
// for the root itself.
template <class T>
const T* At(const Prefab& prefab, std::string_view path) {
    const SceneObject* object = ObjectPath::Resolve(prefab.root(), path);
    // Both a path that leads nowhere and an object without a T end in nullptr, so a check that
    // reads a field relies on both being present.
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Every case here expects exactly one error line. The prefix starts with the file at fault, then
// the place in its JSON, with list positions counted from 0: /children/1/components/0 is the first
// component of the second child. Where a value has faulty and sound neighbours, the check looks at
// the sound ones to show that loading went on.
const std::vector<BrokenCase> Cases() {
    // In the first case the text is 31 characters long and ends inside an open list, so the parser
    // stops at column 32, one past the end. The prefix breaks off after the colon, leaving the
    // parser's own wording free to change.
    return {
        {"Malformed",
         {{"L.json", R"({"name": "Level", "children": [})"}},
         {"L.json: not valid JSON (line 1, column 32: "},
         nullptr},
        {"NotAnObject",
         {{"L.json", "[1, 2]"}},
         {"L.json: expected an object, the root of the prefab, got a list of 2"},
         nullptr},
        {"UnknownComponentType",
         {{"L.json", R"({"name": "L", "children": [{"name": "A"}, {"name": "B", "components": [
              {"type": "Wheel", "radius": 1}, {"type": "TrackSpline", "length": 3}]}]})"}},
         {"L.json: /children/1/components/0/type: unknown component type 'Wheel'"},
         [](const Prefab& p) { EXPECT_FLOAT_EQ(At<TrackSpline>(p, "B")->length, 3.0f); }},
        {"UnknownField",
         {{"L.json", R"({"name": "L", "components": [{"type": "TrackSpline", "lenght": 3, "points": [[1, 2, 3]]}]})"}},
         {"L.json: /components/0/lenght: unknown field 'lenght' of TrackSpline; expected one of length, points"},
         [](const Prefab& p) {
             // The misspelt key sets nothing, so length stays at its default of 10 rather than
             // becoming 3.
             EXPECT_FLOAT_EQ(At<TrackSpline>(p, "")->length, 10.0f);
             // The points follow the bad key in the same component, and their single entry must
             // still arrive.
             EXPECT_EQ(At<TrackSpline>(p, "")->points.size(), 1u);
         }},
        {"WrongValueType",
         {{"L.json", R"({"name": "L", "children": [{"name": "A"}, {"name": "B"}, {"name": "C", "components": [
              {"type": "TrackPiece", "In": 2}, {"type": "TrackSpline", "length": "fast"}]}]})"}},
         {"L.json: /children/2/components/1/length: expected a number, got \"fast\""},
         [](const Prefab& p) { EXPECT_FLOAT_EQ(At<TrackSpline>(p, "C")->length, 10.0f); }},
        {"ReferenceLeadsNowhere",
         {{"L.json", R"({"name": "L", "components": [{"type": "TrackLevel", "levelID": "4",
              "firstSpline": {"ref": "Road/Splin", "component": "TrackSpline"}}],
              "children": [{"name": "Road", "children": [{"name": "Spline"}]}]})"}},
         {"L.json: /components/0/firstSpline: no object at 'Road/Splin'"},
         [](const Prefab& p) {
             // An unresolved reference is left empty and converts to false, while levelID beside
             // it keeps the value from the file.
             EXPECT_FALSE(At<TrackLevel>(p, "")->firstSpline);
             EXPECT_EQ(At<TrackLevel>(p, "")->levelID, "4");
         }},
        {"ReferencedComponentMissing",
         {{"L.json", R"({"name": "L", "components": [{"type": "TrackLevel",
              "firstSpline": {"ref": "Road", "component": "TrackSpline"}}], "children": [{"name": "Road"}]})"}},
         {"L.json: /components/0/firstSpline: 'Road' has no TrackSpline component"},
         [](const Prefab& p) { EXPECT_FALSE(At<TrackLevel>(p, "")->firstSpline); }},
        {"TransformAsComponent",
         {{"L.json", R"({"name": "L", "components": [{"type": "Transform"}, {"type": "TrackSpline"}]})"}},
         {"L.json: /components/0/type: the transform is written in the object's \"transform\", not as a component"},
         [](const Prefab& p) { EXPECT_NE(At<TrackSpline>(p, ""), nullptr); }},
        {"UnknownMember",
         {{"L.json", R"({"name": "L", "chidren": [], "children": [{"name": "A"}]})"}},
         {"L.json: /chidren: unknown member 'chidren' of an object; expected one of name, tag, active, transform, "
          "components, children"},
         [](const Prefab& p) { EXPECT_EQ(p.root().ChildCount(), 1u); }},
        {"TransformNotAnObject",
         {{"L.json", R"({"name": "L", "transform": [0, 1, 0], "children": [{"name": "A"}]})"}},
         {"L.json: /transform: expected an object with localPosition, localEulerAngles and localScale, got a list "
          "of 3"},
         [](const Prefab& p) { EXPECT_EQ(p.root().ChildCount(), 1u); }},
        {"ChildrenNotAList",
         {{"L.json", R"({"name": "L", "children": {"name": "A"}})"}},
         {"L.json: /children: expected a list of objects, got an object"},
         [](const Prefab& p) { EXPECT_EQ(p.root().ChildCount(), 0u); }},
        {"PlacesItself",
         {{"L.json", R"({"name": "L", "children": [{"prefab": "L.json"}, {"name": "Finish"}]})"}},
         {"L.json: /children/0/prefab: cannot use 'L.json': it includes itself (L.json -> L.json)"},
         [](const Prefab& p) { EXPECT_NE(Find(p.root(), "Finish"), nullptr); }},
        {"PlacesAPrefabThatPlacesIt",
         {{"A.json", R"({"name": "A", "children": [{"prefab": "B.json", "name": "B"}]})"},
          {"B.json", R"({"name": "B", "children": [{"prefab": "A.json"}, {"name": "Spline"}]})"}},
         {"B.json: /children/0/prefab: cannot use 'A.json': it includes itself (A.json -> B.json -> A.json)"},
         [](const Prefab& p) { EXPECT_NE(Find(p.root(), "B/Spline"), nullptr); }},
        {"PlacedPrefabMissing",
         {{"L.json", R"({"name": "L", "children": [{"prefab": "pieces/Gone.json", "overrides": [
              {"path": "Spline", "component": "TrackSpline", "field": "length", "value": 3.0}]}]})"}},
         {"L.json: /children/0/prefab: cannot use 'pieces/Gone.json': the file does not exist or cannot be read"},
         [](const Prefab& p) {
             // The placeholder keeps the placement, overrides and all, for the next save.
             EXPECT_NE(Find(p.root(), "Gone"), nullptr);
             // Writes the loaded prefab back to JSON. The failed placement is the only child,
             // hence index 0.
             const Json saved = PrefabWriter::Write(p)["children"][0];
             EXPECT_EQ(saved["prefab"], "pieces/Gone.json");
             // This override could never be applied, as there was no Spline to apply it to, yet
             // its value must survive the round trip.
             EXPECT_EQ(saved["overrides"][0]["value"], 3.0);
         }},
        {"OverridePathLeadsNowhere",
         {{"P.json", PieceFile}, {"L.json", R"({"name": "L", "children": [{"prefab": "P.json", "overrides": [
              {"path": "Coins/Coin[5]", "field": "active", "value": false},
              {"path": "Coins/Coin[1]", "field": "active", "value": false}]}]})"}},
         {"L.json: /children/0/overrides/0/path: no object at 'Coins/Coin[5]' in 'P.json'"},
         [](const Prefab& p) { EXPECT_FALSE(Find(p.root(), "Piece/Coins/Coin[1]")->activeSelf()); }},
        {"OverrideUnknownField",
         {{"P.json", PieceFile}, {"L.json", R"({"name": "L", "children": [{"prefab": "P.json", "overrides": [
              {"path": "Spline", "component": "TrackSpline", "field": "lenght", "value": 3.0}]}]})"}},
         {"L.json: /children/0/overrides/0/field: unknown field 'lenght' of TrackSpline; expected one of length, "
          "points"},
         [](const Prefab& p) { EXPECT_FLOAT_EQ(At<TrackSpline>(p, "Piece/Spline")->length, 8.0f); }},
        {"OverrideBadValue",
         {{"P.json", PieceFile}, {"L.json", R"({"name": "L", "children": [{"prefab": "P.json", "overrides": [
              {"path": "Spline", "component": "TrackSpline", "field": "length", "value": "long"}]}]})"}},
         {"L.json: /children/0/overrides/0/value: expected a number, got \"long\""},
         [](const Prefab& p) { EXPECT_FLOAT_EQ(At<TrackSpline>(p, "Piece/Spline")->length, 8.0f); }},
        {"OverrideUnknownComponentType",
         {{"P.json", PieceFile}, {"L.json", R"({"name": "L", "children": [{"prefab": "P.json", "overrides": [
              {"path": "Spline", "component": "Wheel", "field": "radius", "value": 1}]}]})"}},
         {"L.json: /children/0/overrides/0/component: unknown component type 'Wheel'"},
         [](const Prefab& p) { EXPECT_NE(Find(p.root(), "Piece/Spline"), nullptr); }},
        {"OverrideComponentMissing",
         {{"P.json", PieceFile}, {"L.json", R"({"name": "L", "children": [{"prefab": "P.json", "overrides": [
              {"path": "Coins", "component": "TrackSpline", "field": "length", "value": 1}]}]})"}},
         {"L.json: /children/0/overrides/0/component: 'Coins' of 'P.json' has no TrackSpline component"},
         [](const Prefab& p) { EXPECT_NE(Find(p.root(), "Piece/Coins"), nullptr); }},
        {"OverrideMalformed",
         {{"P.json", PieceFile},
          {"L.json", R"({"name": "L", "children": [{"prefab": "P.json", "overrides": [{"path": "Spline"}]}]})"}},
         {"L.json: /children/0/overrides/0: expected an override {\"path\": ..., \"component\": ..., \"field\": ..., "
          "\"value\": ...}, got an object"},
         [](const Prefab& p) { EXPECT_TRUE(p.instances()[0].overrides.empty()); }},
        {"AssetMissing",
         {{"L.json", R"({"name": "L", "components": [{"type": "TrackLift", "height": 5,
              "paint": {"asset": "materials/Gone.json"}}]})"}},
         {"L.json: /components/0/paint: cannot load 'materials/Gone.json': the file does not exist or cannot be read"},
         [](const Prefab& p) {
             EXPECT_FLOAT_EQ(At<TrackLift>(p, "")->height, 5.0f);
             // The handle remembers the path even though the load failed, so the reference isn't
             // lost.
             EXPECT_EQ(At<TrackLift>(p, "")->paint.path(), "materials/Gone.json");
         }},
    };
}

class BrokenPrefabTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPrefabTest, IsReportedOnceAndTheRestLoads) {
    const BrokenCase& c = GetParam();
    // Declared before the database that reads from it, so it is destroyed after it.
    test::TestFolder folder;
    for (const auto& [path, text] : c.files) {
        folder.Write(path, text);
    }
    // Must exist before Load runs, or the errors logged there would be missed.
    LogCapture log;
    AssetDatabase assets(folder.path());
    // Only the case with two prefabs placing each other lacks an L.json. It starts from A.json,
    // which is why its error is reported against B.json, where the circle closes.
    const std::string loaded = c.files.count("L.json") != 0 ? "L.json" : "A.json";
    std::shared_ptr<const Prefab> prefab = assets.Load<Prefab>(loaded);

    const std::vector<std::string> errors = log.Texts(Log::Level::Error);
    // Has to be an ASSERT: the loop below indexes c.errors by the position in errors, which is in
    // range only if the sizes match. The first error is printed to show what came instead.
    ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? std::string() : errors.front());
    // Compares the whole capture with the errors alone, so an extra line at another level fails
    // the case too.
    EXPECT_EQ(log.Lines().size(), errors.size());
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_TRUE(errors[i].starts_with(c.errors[i])) << errors[i];
    }
    // An empty std::function marks a file that can't be used at all, for which Load must return
    // null.
    if (!c.check) {
        EXPECT_EQ(prefab, nullptr);
        return;
    }
    // Stops here on null, since the check takes a reference.
    ASSERT_NE(prefab, nullptr);
    c.check(*prefab);
}

// ValuesIn copies the cases, so the temporary vector may go away. The lambda replaces the default
// numeric suffix with the case name, giving for example
// Files/BrokenPrefabTest.IsReportedOnceAndTheRestLoads/Malformed, which can be used in a test
// filter.
INSTANTIATE_TEST_SUITE_P(Files, BrokenPrefabTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rw

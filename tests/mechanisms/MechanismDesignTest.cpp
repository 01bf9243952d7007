/*
 * Checks that designer edits give the mechanisms the expected poses and fields, and that these
 * survive a save and a load. The edits run on detached objects: a test sets public fields, calls
 * ApplyDesignerEdit and reads the part transforms, with no scene or frame involved. The pose cases
 * vary a start flag, while the curve runs one sequence on a single object, each edit starting from
 * what the last one left. The file test builds all the kinds through the same edits, writes them
 * to a scratch folder, loads them back and only then places a copy in a scene and steps it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "mechanisms/TrapMechanism.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabWriter.h"
#include "tests/mechanisms/MechanismFixture.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

// What the designer's edits do to a level template: the parts are posed from the start state, and the curve's
// turn button and passing heading behave as the designer expects, in the editor and after saving.

struct PartPose {
    Vector3 euler;
    // Defaults to one so that the bridge and swing rows can give angles alone; the trap rows,
    // whose part scales, spell out both.
    Vector3 scale = Vector3::One();
};

struct PoseCase {
    // Becomes the end of the gtest name, so it has to be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    Kind kind;
    // Written to isOpen on a bridge or trap and to isPassThrough on a swing bridge. The two read
    // in opposite ways: an open bridge or trap stands raised and blocks the road, while a swing
    // bridge with its flag set lets the car through.
    bool flag;
    // One pose for each part, in the order the test creates the children: Leaf0 before Leaf1.
    std::vector<PartPose> parts;
};

class DesignerPoseTest : public ::testing::TestWithParam<PoseCase> {};

// The template starts in the other state, so the edit must re-pose the parts, not merely leave them.
TEST_P(DesignerPoseTest, StartStatePosesTheParts) {
    const PoseCase& c = GetParam();
    auto object = SceneObject::CreateDetached("Mechanism");
    Mechanisms* mechanism = nullptr;
    std::vector<Transform*> parts;
    // Captures the pointer by reference, so it can be defined while the pointer is still null and
    // act on whichever mechanism the switch below assigns.
    auto setFlag = [&](bool flag) {
        if (auto* bridge = dynamic_cast<MovableBridgeMechanism*>(mechanism)) {
            bridge->isOpen = flag;
        } else if (auto* swing = dynamic_cast<SwingBridgeMechanism*>(mechanism)) {
            swing->isPassThrough = flag;
        } else if (auto* trap = dynamic_cast<TrapMechanism*>(mechanism)) {
            trap->isOpen = flag;
        }
    };
    switch (c.kind) {
        case Kind::MovableBridge: {
            auto* bridge = object->AddComponent<MovableBridgeMechanism>();
            parts = {&object->CreateChild("Leaf0")->transform(), &object->CreateChild("Leaf1")->transform()};
            bridge->rotationPart = {parts[0], parts[1]};
            mechanism = bridge;
            break;
        }
        case Kind::SwingBridge: {
            auto* swing = object->AddComponent<SwingBridgeMechanism>();
            parts = {&object->CreateChild("Deck")->transform()};
            swing->rotationPart = parts[0];
            mechanism = swing;
            break;
        }
        case Kind::Trap: {
            auto* trap = object->AddComponent<TrapMechanism>();
            parts = {&object->CreateChild("Barrier")->transform()};
            trap->scalingPart = parts[0];
            mechanism = trap;
            break;
        }
        // FAIL returns from the test, so the code after the switch is not reached with a null
        // mechanism.
        case Kind::Curve90:
            FAIL() << "the curve has its own sequence below";
    }
    // Two edits, opposite state first. For TrapSunk the first leaves the barrier at height 2 and
    // the second must bring it down to 0; with a single edit, a part that happened to start in the
    // right pose would pass unnoticed.
    setFlag(!c.flag);
    mechanism->ApplyDesignerEdit();
    setFlag(c.flag);
    mechanism->ApplyDesignerEdit();

    // Fatal on purpose: the loop uses one index for both lists, so a row with too few poses would
    // be read past its end.
    ASSERT_EQ(parts.size(), c.parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->localEulerAngles(), c.parts[i].euler) << "part " << i;
        EXPECT_EQ(parts[i]->localScale(), c.parts[i].scale) << "part " << i;
    }
}

// The raised leaves turn 60 degrees in opposite directions, and the one at -60 reads back as 300.
// The deck keeps its 270 and 90 and changes only its y angle, 0 along the road and 90 across it.
// The barrier changes only its y scale, 2 raised and 0 sunk.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DesignerPoseTest,
    ::testing::Values(PoseCase{"BridgeRaised", Kind::MovableBridge, true, {{Vector3(300, 0, 0)}, {Vector3(60, 0, 0)}}},
                      PoseCase{"BridgeLowered", Kind::MovableBridge, false, {{Vector3::Zero()}, {Vector3::Zero()}}},
                      PoseCase{"SwingAlongTheRoad", Kind::SwingBridge, true, {{Vector3(270, 0, 90)}}},
                      PoseCase{"SwingAcrossTheRoad", Kind::SwingBridge, false, {{Vector3(270, 90, 90)}}},
                      PoseCase{"TrapRaised", Kind::Trap, true, {{Vector3::Zero(), Vector3(1, 2, 1.5f)}}},
                      PoseCase{"TrapSunk", Kind::Trap, false, {{Vector3::Zero(), Vector3(1, 0, 1.5f)}}}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

// One designer edit of the curve: tick the turn button and/or set the angle box, then the expected inspector.
struct CurveEdit {
    bool rotate90;
    // Empty leaves the box as the previous edit left it, which is how the third edit comes to run
    // with the box still ticked.
    std::optional<bool> useThisAngle;
    float heading;
    // This and the next field are what the inspector must show after the edit, not input to it.
    bool useThisAngleAfter;
    int32_t passThroughAngleAfter;
};

TEST(CurveDesignTest, TurnButtonAndAngleBoxFollowThePivot) {
    auto object = SceneObject::CreateDetached("Curve");
    auto* curve = object->AddComponent<Curve90Mechanism>();
    curve->pivot = &object->CreateChild("Pivot")->transform();
    const std::vector<CurveEdit> edits = {
        {true, std::nullopt, 90.0f, false, 0},    // turned off the passing heading
        {false, true, 90.0f, true, 90},           // this heading passes now
        {true, std::nullopt, 180.0f, false, 90},  // the turn button wins over a ticked box, and clears it
        {true, std::nullopt, 270.0f, false, 90}, {true, std::nullopt, 0.0f, false, 90},  // 360 reads 0
        {true, std::nullopt, 90.0f, true, 90},  // back at the passing heading: the box shows it
        {false, false, 90.0f, false, 90},       // nothing ticked: nothing changes
    };
    // The rows are steps of one session, not separate cases: moving or removing one changes the
    // heading and the box that later rows start from.
    for (size_t i = 0; i < edits.size(); ++i) {
        const CurveEdit& edit = edits[i];
        curve->rotate90 = edit.rotate90;
        if (edit.useThisAngle) {
            curve->useThisAngle = *edit.useThisAngle;
        }
        curve->ApplyDesignerEdit();
        EXPECT_EQ(curve->pivot->localEulerAngles(), Vector3(0.0f, edit.heading, 0.0f)) << "edit " << i;
        // The turn button acts once per edit and must read unticked afterwards, or the next edit
        // would turn the curve again.
        EXPECT_FALSE(curve->rotate90) << "edit " << i;
        EXPECT_EQ(curve->useThisAngle, edit.useThisAngleAfter) << "edit " << i;
        EXPECT_EQ(curve->passThroughAngle, edit.passThroughAngleAfter) << "edit " << i;
    }
}

// A folder of its own under the system's temporary folder, removed at the end of the test.
class ScratchFolder {
public:
    // The process id and the test name keep test processes that run side by side out of each
    // other's folder. The first removal clears what an earlier run with the same id may have left.
    // current_test_info is null outside a running test, so build this only inside a test body.
    ScratchFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("roadwright-mechanisms-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor would end the whole test program.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Gives null both when the path finds no object and when the object lacks a T, so one ASSERT_NE
// covers both.
template <class T>
T* At(SceneObject& root, std::string_view path) {
    SceneObject* object = root.Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// A template of all four kinds posed by the designer, saved and read back as a level file is: the designer's
// fields, the poses and the part references come back, the run-time state stays out of the file, and a curve
// placed for play passes at the heading the designer marked without any edit running on it.
TEST(MechanismFileTest, DesignerFieldsAndPosesSurviveSavingAndLoading) {
    // Created before anything else so that messages from building, saving and loading all count
    // towards the empty-log check below.
    LogCapture log;
    auto root = SceneObject::CreateDetached("Mechanisms");
    SceneObject* bridgeObject = root->CreateChild("Bridge");
    auto* bridge = bridgeObject->AddComponent<MovableBridgeMechanism>();
    bridge->mechanismColor = Mechanisms::MechanismColor::Blue;
    bridge->rotationPart = {&bridgeObject->CreateChild("Leaf0")->transform(),
                            &bridgeObject->CreateChild("Leaf1")->transform()};
    bridge->isOpen = true;
    bridge->ApplyDesignerEdit();
    SceneObject* swingObject = root->CreateChild("Swing");
    auto* swing = swingObject->AddComponent<SwingBridgeMechanism>();
    swing->rotationPart = &swingObject->CreateChild("Deck")->transform();
    // The flag stays at its default here, so the expected pose after loading is the deck across
    // the road.
    swing->ApplyDesignerEdit();
    SceneObject* curveObject = root->CreateChild("Curve");
    auto* curve = curveObject->AddComponent<Curve90Mechanism>();
    curve->mechanismColor = Mechanisms::MechanismColor::Yellow;
    curve->pivot = &curveObject->CreateChild("Pivot")->transform();
    // Three turns take the pivot from 0 through 90 and 180 to 270. The button clears itself after
    // each edit, so it is ticked again each time. Ending away from 0, the passing heading of a new
    // curve, means a field lost in the file would show.
    for (int turn = 0; turn < 3; ++turn) {
        curve->rotate90 = true;
        curve->ApplyDesignerEdit();
    }
    curve->useThisAngle = true;
    curve->ApplyDesignerEdit();
    ASSERT_EQ(curve->passThroughAngle, 270);
    SceneObject* trapObject = root->CreateChild("Trap");
    auto* trap = trapObject->AddComponent<TrapMechanism>();
    trap->scalingPart = &trapObject->CreateChild("Barrier")->transform();
    trap->isOpen = true;
    trap->ApplyDesignerEdit();

    // The prefab takes the tree over and root is empty from here on.
    Prefab prefab(std::move(root));
    prefab.path = "Mechanisms.json";
    const Json saved = PrefabWriter::Write(prefab);
    // Looks at the first component of each direct child, which is the mechanism since these
    // objects are given no other component.
    for (const Json& child : saved["children"]) {
        const Json& fields = child["components"][0];
        // One list serves all the kinds; a name that a kind does not have is simply absent from
        // its fields.
        for (const char* runTime : {"angle", "_nextRotation", "nextRotation", "exitCount", "isVehicleOnMechanism"}) {
            EXPECT_FALSE(fields.contains(runTime)) << fields["type"] << " saves " << runTime;
        }
    }
    ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(PrefabWriter::Save(prefab, folder.path() / "Mechanisms.json", &error)) << error;

    AssetDatabase assets(folder.path());
    std::shared_ptr<Prefab> loaded = assets.LoadUnshared<Prefab>("Mechanisms.json");
    ASSERT_NE(loaded, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    SceneObject& file = loaded->root();

    auto* loadedBridge = At<MovableBridgeMechanism>(file, "Bridge");
    ASSERT_NE(loadedBridge, nullptr);
    EXPECT_EQ(loadedBridge->mechanismColor, Mechanisms::MechanismColor::Blue);
    EXPECT_TRUE(loadedBridge->isOpen);
    // The loop above requires angle to be missing from the file, so this 60 has to come from the
    // class and not from the saved data.
    EXPECT_EQ(loadedBridge->angle, 60);
    ASSERT_EQ(loadedBridge->rotationPart.size(), 2u);
    // Compares addresses inside the loaded tree: a reference must lead to the loaded leaf, not
    // merely to some transform with the same pose.
    EXPECT_EQ(loadedBridge->rotationPart[0].Get(), &file.Find("Bridge/Leaf0")->transform());
    EXPECT_EQ(loadedBridge->rotationPart[1].Get(), &file.Find("Bridge/Leaf1")->transform());
    EXPECT_EQ(loadedBridge->rotationPart[0]->localEulerAngles(), Vector3(300.0f, 0.0f, 0.0f));

    auto* loadedSwing = At<SwingBridgeMechanism>(file, "Swing");
    ASSERT_NE(loadedSwing, nullptr);
    EXPECT_FALSE(loadedSwing->isPassThrough);
    EXPECT_EQ(loadedSwing->rotationPart.Get(), &file.Find("Swing/Deck")->transform());
    EXPECT_EQ(loadedSwing->rotationPart->localEulerAngles(), Vector3(270.0f, 90.0f, 90.0f));

    auto* loadedCurve = At<Curve90Mechanism>(file, "Curve");
    ASSERT_NE(loadedCurve, nullptr);
    EXPECT_EQ(loadedCurve->mechanismColor, Mechanisms::MechanismColor::Yellow);
    EXPECT_EQ(loadedCurve->passThroughAngle, 270);
    EXPECT_TRUE(loadedCurve->useThisAngle);
    EXPECT_FALSE(loadedCurve->rotate90);
    EXPECT_EQ(loadedCurve->pivot.Get(), &file.Find("Curve/Pivot")->transform());

    auto* loadedTrap = At<TrapMechanism>(file, "Trap");
    ASSERT_NE(loadedTrap, nullptr);
    EXPECT_TRUE(loadedTrap->isOpen);
    EXPECT_EQ(loadedTrap->scalingPart->localScale(), Vector3(1.0f, 2.0f, 1.5f));

    // This test has no fixture to reset the global clock, so it does so itself before the scene
    // runs.
    Time::Reset();
    Scene scene;
    SceneObject* placed = Instantiate(*loaded, scene);
    ASSERT_NE(placed, nullptr);
    // One frame starts the placed components, and no designer edit is called on the copy.
    scene.StepFrames(1);
    auto* playing = At<Curve90Mechanism>(*placed, "Curve");
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->pivot->localEulerAngles(), Vector3(0.0f, 270.0f, 0.0f));
    // Passable because the heading of 270 equals the saved passing angle. The swing bridge lies
    // across the road and the bridge is raised, so both of those must refuse.
    EXPECT_TRUE(playing->IsPassable());
    EXPECT_FALSE(At<SwingBridgeMechanism>(*placed, "Swing")->IsPassable());
    EXPECT_FALSE(At<MovableBridgeMechanism>(*placed, "Bridge")->IsPassable());
}

}  // namespace
}  // namespace rw::test

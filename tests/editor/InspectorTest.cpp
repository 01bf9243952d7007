/*
 * Opens single pieces from the game's assets and checks two sides of the inspector: what it shows,
 * and what a change made through it does to the piece. For the first, InspectorModel turns the
 * piece's root into sections of fields, which the two lookup helpers search by name. For the
 * second, DocumentEditor sets one field on the mechanism and the test then reads the pose from the
 * scene tree. The table of designer edits covers one edit per case, and the last test repeats an
 * edit and undoes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/model/InspectorModel.h"
#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "mechanisms/TrapMechanism.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ValueType.h"
#include "tests/editor/EditorFixture.h"

namespace rw::test {
namespace {

using InspectorTest = EditorFixture;

// The result refers into the caller's vector, so that vector has to be a named one that outlives
// every use of the section.
const InspectorModel::Section& SectionOf(const std::vector<InspectorModel::Section>& sections, const char* type) {
    const auto found = std::find_if(sections.begin(), sections.end(), [type](const InspectorModel::Section& section) {
        return section.typeName == type;
    });
    EXPECT_NE(found, sections.end()) << type;
    return *found;
}

// Matches the field's name exactly and returns the first hit, a reference into the section that
// lives no longer than the section does.
const InspectorModel::Field& FieldOf(const InspectorModel::Section& section, const char* name) {
    const auto found = std::find_if(section.fields.begin(), section.fields.end(),
                                    [name](const InspectorModel::Field& field) { return field.name == name; });
    EXPECT_NE(found, section.fields.end()) << name;
    return *found;
}

// The rows come from reflection: base fields first under their heading, the kind's own under theirs, hints as
// the tooltips, enums with their names.
TEST_F(InspectorTest, ShowsAMechanismUnderItsHeadings) {
    auto editor = Open("pieces/MovableBridge.json");
    ASSERT_NE(editor, nullptr);
    const auto sections = InspectorModel::Of(*editor->root(), *editor->root());
    const auto& bridge = SectionOf(sections, "MovableBridgeMechanism");
    ASSERT_FALSE(bridge.fields.empty());
    EXPECT_EQ(bridge.fields.front().name, "mechanismType");
    EXPECT_EQ(bridge.fields.front().heading, "Base Class");
    EXPECT_EQ(FieldOf(bridge, "rotationPart").heading, "Derived Class");
    const auto& isOpen = FieldOf(bridge, "isOpen");
    EXPECT_EQ(isOpen.heading, "Should be change on level design");
    EXPECT_EQ(isOpen.hint, "Change Rotation");
    EXPECT_EQ(isOpen.value, true);
    const auto& color = FieldOf(bridge, "mechanismColor");
    EXPECT_EQ(InspectorModel::EnumOptions(*color.type), (std::vector<std::string>{"None", "Blue", "Red", "Yellow"}));

    // The field's type has an element type, and the choices are asked for that element, since each
    // entry of rotationPart is picked on its own.
    const auto leaves = InspectorModel::ReferenceChoices(*FieldOf(bridge, "rotationPart").type->element, editor->root(),
                                                         assets, Json());
    EXPECT_EQ(leaves.front().label, "(none)");
    // The label joins the object's name and the component's type. Only the presence of the leaf is
    // checked, so objects may be added to the piece without breaking this.
    EXPECT_TRUE(std::any_of(leaves.begin(), leaves.end(),
                            [](const InspectorModel::Choice& choice) { return choice.label == "Leaf0 (Transform)"; }));

    auto curve = Open("pieces/Curve90Right.json");
    ASSERT_NE(curve, nullptr);
    const auto curveSections = InspectorModel::Of(*curve->root(), *curve->root());
    const auto& turn = FieldOf(SectionOf(curveSections, "Curve90Mechanism"), "rotate90");
    EXPECT_EQ(turn.heading, "Should be change on level design");
    EXPECT_EQ(turn.hint, "Click to rotate 90 degree.");
}

// One edit to try: open the piece, set the field on its mechanism to the value, then let check
// look at the result.
struct DesignerEditCase {
    const char* name;
    const char* piece;
    const char* field;
    Json value;
    // Gets the editor and not the component, so each check looks the objects up in the tree as it
    // stands after the edit.
    std::function<void(const DocumentEditor&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const DesignerEditCase& value, std::ostream* out) {
    *out << value.name;
}

// EditorFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DesignerEditTest : public EditorFixture, public ::testing::WithParamInterface<DesignerEditCase> {};

// A field set through the inspector runs the component's designer-edit step, which poses the moving parts.
TEST_P(DesignerEditTest, PosesThePiece) {
    auto editor = Open(GetParam().piece);
    ASSERT_NE(editor, nullptr);
    Component* mechanism = nullptr;
    // Looks for the common base type, so one test body serves every kind of mechanism. Were there
    // several on the root, the last would be taken.
    for (const auto& component : editor->root()->Components()) {
        if (dynamic_cast<Mechanisms*>(component.get()) != nullptr) {
            mechanism = component.get();
        }
    }
    ASSERT_NE(mechanism, nullptr);
    const EditResult result = editor->SetField(*mechanism, GetParam().field, GetParam().value);
    ASSERT_TRUE(result.ok) << result.message;
    GetParam().check(*editor);
}

// The path is relative to the root and has to exist in the piece, because the object found is used
// directly.
Vector3 LocalEuler(const DocumentEditor& editor, const char* path) {
    return editor.root()->Find(path)->transform().localEulerAngles();
}

INSTANTIATE_TEST_SUITE_P(
    EveryMechanism, DesignerEditTest,
    ::testing::Values(DesignerEditCase{"bridgeLowered", "pieces/MovableBridge.json", "isOpen", false,
                                       [](const DocumentEditor& e) {
                                           EXPECT_NEAR(LocalEuler(e, "Leaf0").x, 0.0f, 1e-3f);
                                           EXPECT_NEAR(LocalEuler(e, "Leaf1").x, 0.0f, 1e-3f);
                                       }},
                      DesignerEditCase{"bridgeRaisedAgain", "pieces/MovableBridge.json", "isOpen", true,
                                       [](const DocumentEditor& e) {
                                           // The piece opens with isOpen already true, so this
                                           // case sets the value it has and still expects the
                                           // raised pose. The leaves tilt 60 degrees in opposite
                                           // directions; angles read back between 0 and 360, so
                                           // -60 shows as 300.
                                           EXPECT_NEAR(LocalEuler(e, "Leaf1").x, 60.0f, 1e-2f);
                                           EXPECT_NEAR(LocalEuler(e, "Leaf0").x, 300.0f, 1e-2f);
                                       }},
                      DesignerEditCase{"swingAcross", "pieces/SwingBridge.json", "isPassThrough", false,
                                       [](const DocumentEditor& e) {
                                           const auto& swing = *e.root()->GetComponent<SwingBridgeMechanism>();
                                           EXPECT_NEAR(swing.rotationPart->localEulerAngles().y, 90.0f, 1e-2f);
                                       }},
                      DesignerEditCase{"trapSunk", "pieces/Trap.json", "isOpen", false,
                                       [](const DocumentEditor& e) {
                                           const auto& trap = *e.root()->GetComponent<TrapMechanism>();
                                           // Sinking is a scale of exactly 0 in height, compared
                                           // without the tolerance the angles need.
                                           EXPECT_EQ(trap.scalingPart->localScale().y, 0.0f);
                                       }},
                      DesignerEditCase{"curveTurned", "pieces/Curve90Right.json", "rotate90", true,
                                       [](const DocumentEditor& e) {
                                           const auto& curve = *e.root()->GetComponent<Curve90Mechanism>();
                                           EXPECT_NEAR(curve.pivot->localEulerAngles().y, 90.0f, 1e-2f);
                                           // rotate90 works like a button: the edit step turns the
                                           // pivot and clears the field, so setting it to true
                                           // again turns once more. At 90 degrees the curve is off
                                           // its passing heading of 0, hence useThisAngle is
                                           // false.
                                           EXPECT_FALSE(curve.rotate90);
                                           EXPECT_FALSE(curve.useThisAngle);
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// Turned a full round with rotate90, the curve is back at its passing heading and says so through useThisAngle;
// every turn is an edit of its own.
TEST_F(InspectorTest, ACurveTurnedFourTimesIsBackAtItsPassingHeading) {
    auto editor = Open("pieces/Curve90Right.json");
    ASSERT_NE(editor, nullptr);
    for (int turn = 1; turn <= 4; ++turn) {
        // Looked up afresh before and after each edit, so nothing here depends on SetField leaving
        // the same component in place.
        auto& curve = *editor->root()->GetComponent<Curve90Mechanism>();
        ASSERT_TRUE(editor->SetField(curve, "rotate90", true).ok);
        const auto& turned = *editor->root()->GetComponent<Curve90Mechanism>();
        // The turns lead to 90, 180, 270 and 360 degrees; only the last equals the passing heading
        // of 0 again.
        EXPECT_EQ(turned.useThisAngle, turn == 4) << turn;
        // The passing angle has to stay put, otherwise useThisAngle could come true by moving the
        // target and not the curve.
        EXPECT_EQ(turned.passThroughAngle, 0);
    }
    // Four edits need four undos, taking the pivot back through 270, 180 and 90 to 0.
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(editor->Undo());
    }
    EXPECT_NEAR(editor->root()->GetComponent<Curve90Mechanism>()->pivot->localEulerAngles().y, 0.0f, 1e-2f);
}

}  // namespace
}  // namespace rw::test

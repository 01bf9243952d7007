/*
 * Checks how a transform stores its rotation, composes poses through parents and keeps its place
 * in the tree. The fixture builds a fresh scene with one root object, "Deck", and resets the clock
 * before the test body runs. The rotation tests set Euler angles or a quaternion and compare the
 * angles read back, chiefly at X -90, where many triples describe one rotation. The remaining
 * tests move, reparent and reorder objects, then read positions, sibling indices and parent links.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rw {
namespace {

// The tolerance is absolute, so 359.9999 against 0 fails although both are nearly the same
// heading. Expected angles have to be written in the range the read-back uses.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what = "") {
    constexpr float tolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x " << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y " << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z " << what;
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    Scene scene;
    // Declared after the scene because its initializer creates an object in it.
    Transform& deck = scene.CreateObject("Deck")->transform();
};

class DeckHeadingTest : public TransformTest, public ::testing::WithParamInterface<float> {};

// A swing deck lies at X -90 (gimbal lock): only the triple it was given tells its heading.
TEST_P(DeckHeadingTest, EulerAnglesGivenAtThePoleReadBackAsGiven) {
    const float heading = GetParam();
    deck.SetLocalEulerAngles(Vector3(-90.0f, heading, 90.0f));
    // X -90 comes back as 270, since angles are reported from 0 up to but not including 360. The
    // headings used are already below 360, so fmod leaves them unchanged.
    ExpectNear(deck.localEulerAngles(), Vector3(270.0f, std::fmod(heading, 360.0f), 90.0f));
    // At the pole heading and roll turn about the same axis, so a triple worked out afresh from
    // the quaternion could split them differently.
    deck.SetLocalRotation(deck.localRotation());
    ExpectNear(deck.localEulerAngles(), Vector3(270.0f, std::fmod(heading, 360.0f), 90.0f),
               "setting the same rotation again keeps the triple");
}

INSTANTIATE_TEST_SUITE_P(Headings, DeckHeadingTest, ::testing::Values(0.0f, 90.0f, 180.0f, 270.0f));

TEST_F(TransformTest, QuarterTurnsAboutTheVerticalAddToTheHeading) {
    deck.SetLocalEulerAngles(Vector3(-90.0f, 90.0f, 90.0f));
    // Starting at 90, four turns of 90 give 180, 270, 360 read as 0, and 90 again.
    const float expected[] = {180.0f, 270.0f, 0.0f, 90.0f};
    for (float heading : expected) {
        deck.Rotate(Vector3(0.0f, 90.0f, 0.0f), Space::World);
        ExpectNear(deck.localEulerAngles(), Vector3(270.0f, heading, 90.0f));
    }
}

TEST_F(TransformTest, ATurnGivenAsARotationKeepsTheRollAtThePole) {
    deck.SetLocalEulerAngles(Vector3(-90.0f, 90.0f, 90.0f));
    // Multiplying on the left applies the turn after the existing rotation, in the parent's space.
    // The deck has no parent, so this turns it about the world's vertical, from 90 to 180.
    deck.SetLocalRotation(Quaternion::AngleAxis(90.0f, Vector3::Up()) * deck.localRotation());
    ExpectNear(deck.localEulerAngles(), Vector3(270.0f, 180.0f, 90.0f));
}

TEST_F(TransformTest, ManySmallTurnsEachUpdateTheReadBack) {
    // Each step sets an absolute heading just 0.05 degrees from the last, ending at 100 * 0.05 =
    // 5. If so small a change were taken for no change, the read-back would lag behind.
    for (int step = 1; step <= 100; ++step) {
        deck.SetLocalRotation(Quaternion::AngleAxis(0.05f * static_cast<float>(step), Vector3::Up()));
    }
    EXPECT_NEAR(deck.localEulerAngles().y, 5.0f, 1e-3f);
}

TEST_F(TransformTest, ReadBacksStayInTheHalfOpenTurn) {
    const struct {
        Vector3 given;
        Vector3 readBack;
    } cases[] = {
        {{0.0f, 179.9f, 0.0f}, {0.0f, 179.9f, 0.0f}},
        {{0.0f, -0.4f, 0.0f}, {0.0f, 359.6f, 0.0f}},
        {{0.0f, 360.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 450.0f, -90.0f}, {0.0f, 90.0f, 270.0f}},
    };
    // 450 loses a full turn and reads 90, -0.4 gains one and reads 359.6, and exactly 360 reads 0
    // because the upper end is excluded.
    for (const auto& c : cases) {
        deck.SetLocalEulerAngles(c.given);
        ExpectNear(deck.localEulerAngles(), c.readBack);
    }
}

TEST_F(TransformTest, ChildWorldPoseComposesWithItsParent) {
    Transform& parent = deck;
    Transform& child = scene.CreateObject("Leaf", &parent.gameObject())->transform();
    parent.SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
    parent.SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    parent.SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    child.SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));

    // The local offset (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned 90 degrees
    // about Y to (2, 0, 0), then shifted by 10 to (12, 0, 0).
    ExpectNear(child.position(), Vector3(12.0f, 0.0f, 0.0f), "forward of a parent turned right is +X");
    ExpectNear(child.forward(), Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(parent.InverseTransformPoint(child.position()), Vector3(0.0f, 0.0f, 1.0f));

    const uint64_t before = child.version();
    parent.SetLocalPosition(Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_GT(child.version(), before) << "a parent's move changes the child's world pose";
    ExpectNear(child.position(), Vector3(2.0f, 5.0f, 0.0f));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = deck;
    parent.SetLocalPosition(Vector3(0.0f, 3.0f, 0.0f));
    Transform& mover = scene.CreateObject("Mover")->transform();
    mover.SetLocalPosition(Vector3(1.0f, 1.0f, 1.0f));

    // Keeping the world pose is the default: under a parent at Y 3 the local Y becomes 1 - 3 = -2.
    mover.SetParent(&parent);
    ExpectNear(mover.position(), Vector3(1.0f, 1.0f, 1.0f));
    ExpectNear(mover.localPosition(), Vector3(1.0f, -2.0f, 1.0f));

    // Passing false keeps the local pose instead, so the former local (1, -2, 1) becomes the world
    // position at the root.
    mover.SetParent(nullptr, false);
    ExpectNear(mover.position(), Vector3(1.0f, -2.0f, 1.0f));
}

TEST_F(TransformTest, ObjectsOfATemplateCanBeMovedWithinIt) {
    auto root = SceneObject::CreateDetached("A");
    SceneObject* b = root->CreateChild("B");
    SceneObject* c = root->CreateChild("C");
    // C leaves the root for B while the tree belongs to no scene, so the root is left with one
    // child.
    c->transform().SetParent(&b->transform());
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(root->Find("B/C"), c);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    SceneObject& parent = deck.gameObject();
    SceneObject* a = parent.CreateChild("A");
    SceneObject* b = parent.CreateChild("B");
    SceneObject* c = parent.CreateChild("C");
    EXPECT_EQ(c->transform().GetSiblingIndex(), 2u);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(parent.Child(0), c);
    EXPECT_EQ(parent.Child(1), a);
    // The order is C, A, B by now; sending A to the end gives C, B, A, which puts B at index 1.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(parent.Child(2), a);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1u);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    SceneObject* child = deck.gameObject().CreateChild("Child");
    // The child already sits under the deck, so this would close a loop. The refused call must
    // leave both parent links as they were.
    deck.SetParent(&child->transform());
    EXPECT_EQ(deck.parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &deck);
}

}  // namespace
}  // namespace rw

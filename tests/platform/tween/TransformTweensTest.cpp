#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/tween/TweenFixture.h"

namespace rw {
namespace {

class TransformTweensTest : public test::TweenFixture {};

struct VectorCase {
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<Vector3(const Transform&)> read;
    std::function<void(Transform&, const Vector3&)> write;
    Vector3 halfWay;
    Vector3 end;
    // Local values land exactly; a world position goes through the parent's matrix and back.
    float endTolerance = 0.0f;
};

class TransformVectorTweenTest : public TransformTweensTest, public ::testing::WithParamInterface<VectorCase> {};

// Every part starts at (1, 2, 3) under a parent that is moved, turned and scaled, so world and local differ. Half
// way a bystander writes 9 into each axis: a tween of one axis must leave the others to it.
TEST_P(TransformVectorTweenTest, ReachesItsEndExactlyAndWritesNoOtherAxis) {
    const VectorCase& c = GetParam();
    Transform& parent = MakeObject("Parent");
    parent.SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
    parent.SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    parent.SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    Transform& part = MakeObject("Part", &parent);
    c.write(part, Vector3(1.0f, 2.0f, 3.0f));

    c.make(part).SetEase(Ease::Linear);
    Run(0.5f);
    test::ExpectVectorNear(c.read(part), c.halfWay, 1e-4f, "half way");

    Vector3 meddled = c.read(part);
    const Vector3 untouched = c.halfWay;
    if (c.end.x == untouched.x) {
        meddled.x = 9.0f;
    }
    if (c.end.y == untouched.y) {
        meddled.y = 9.0f;
    }
    if (c.end.z == untouched.z) {
        meddled.z = 9.0f;
    }
    c.write(part, meddled);
    Run(0.5f);
    const Vector3 result = c.read(part);
    EXPECT_NEAR(result.x, c.end.x == untouched.x ? 9.0f : c.end.x, c.endTolerance);
    EXPECT_NEAR(result.y, c.end.y == untouched.y ? 9.0f : c.end.y, c.endTolerance);
    EXPECT_NEAR(result.z, c.end.z == untouched.z ? 9.0f : c.end.z, c.endTolerance);
}

Vector3 LocalPosition(const Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, const Vector3& v) {
    t.SetLocalPosition(v);
}
Vector3 LocalScale(const Transform& t) {
    return t.localScale();
}
void SetLocalScale(Transform& t, const Vector3& v) {
    t.SetLocalScale(v);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransformVectorTweenTest,
    ::testing::Values(
        VectorCase{"LocalMove", [](Transform& t) { return Tweens::LocalMove(t, Vector3(3.0f, 4.0f, 5.0f), 1.0f); },
                   LocalPosition, SetLocalPosition, Vector3(2.0f, 3.0f, 4.0f), Vector3(3.0f, 4.0f, 5.0f)},
        VectorCase{"LocalMoveX", [](Transform& t) { return Tweens::LocalMoveX(t, -1.0f, 1.0f); }, LocalPosition,
                   SetLocalPosition, Vector3(0.0f, 2.0f, 3.0f), Vector3(-1.0f, 2.0f, 3.0f)},
        VectorCase{"LocalMoveY", [](Transform& t) { return Tweens::LocalMoveY(t, 12.0f, 1.0f); }, LocalPosition,
                   SetLocalPosition, Vector3(1.0f, 7.0f, 3.0f), Vector3(1.0f, 12.0f, 3.0f)},
        VectorCase{"LocalMoveZ", [](Transform& t) { return Tweens::LocalMoveZ(t, 0.0f, 1.0f); }, LocalPosition,
                   SetLocalPosition, Vector3(1.0f, 2.0f, 1.5f), Vector3(1.0f, 2.0f, 0.0f)},
        VectorCase{"Move", [](Transform& t) { return Tweens::Move(t, Vector3(20.0f, 6.0f, -4.0f), 1.0f); },
                   [](const Transform& t) { return t.position(); },
                   [](Transform& t, const Vector3& v) { t.SetPosition(v); }, Vector3(10.5f, 4.0f, -0.5f),
                   Vector3(20.0f, 6.0f, -4.0f), 1e-4f},
        VectorCase{"Scale", [](Transform& t) { return Tweens::Scale(t, Vector3(0.0f, 0.0f, 0.0f), 1.0f); }, LocalScale,
                   SetLocalScale, Vector3(0.5f, 1.0f, 1.5f), Vector3(0.0f, 0.0f, 0.0f)},
        VectorCase{"UniformScale", [](Transform& t) { return Tweens::Scale(t, 1.2f, 1.0f); }, LocalScale, SetLocalScale,
                   Vector3(1.1f, 1.6f, 2.1f), Vector3(1.2f, 1.2f, 1.2f)},
        VectorCase{"ScaleX", [](Transform& t) { return Tweens::ScaleX(t, 2.0f, 1.0f); }, LocalScale, SetLocalScale,
                   Vector3(1.5f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 3.0f)},
        VectorCase{"ScaleY", [](Transform& t) { return Tweens::ScaleY(t, 0.0f, 1.0f); }, LocalScale, SetLocalScale,
                   Vector3(1.0f, 1.0f, 3.0f), Vector3(1.0f, 0.0f, 3.0f)},
        VectorCase{"ScaleZ", [](Transform& t) { return Tweens::ScaleZ(t, 1.5f, 1.0f); }, LocalScale, SetLocalScale,
                   Vector3(1.0f, 2.0f, 2.25f), Vector3(1.0f, 2.0f, 1.5f)}),
    [](const auto& info) { return std::string(info.param.name); });

// Showing a panel: an instant shrink to nothing on game time, then a pop to full size on real time, both made in
// one frame during a pause. The pop must start from nothing, not from the size the panel had before.
TEST_F(TransformTweensTest, PanelPopsFromNothingDuringAPause) {
    Transform& panel = MakeObject("Panel");
    Time::timeScale = 0.0f;
    Tweens::Scale(panel, Vector3::Zero(), 0.0f);
    const Tween pop = Tweens::Scale(panel, Vector3::One(), 0.1f).SetUnscaledTime();
    scene.StepFrames(1);
    const float firstFrame = panel.localScale().x;
    EXPECT_GT(firstFrame, 0.0f);
    EXPECT_LT(firstFrame, 0.5f);
    scene.StepFrames(5);
    EXPECT_EQ(panel.localScale(), Vector3::One());
    EXPECT_FALSE(pop.IsActive());
}

// A lift told to come down whatever happens takes a second press while it moves: both moves run and both
// completion steps come, the later move having the last word.
TEST_F(TransformTweensTest, OverlappingMovesOfOneAxisBothComplete) {
    Transform& lift = MakeObject("Lift");
    int completions = 0;
    Tweens::LocalMoveY(lift, 10.0f, 0.5f).OnComplete([&] { ++completions; });
    Run(0.25f);
    const float heightAtSecondPress = lift.localPosition().y;
    Tweens::LocalMoveY(lift, heightAtSecondPress + 10.0f, 0.5f).OnComplete([&] { ++completions; });
    Run(0.25f);
    EXPECT_EQ(completions, 1);
    Run(0.25f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(lift.localPosition().y, heightAtSecondPress + 10.0f);
}

}  // namespace
}  // namespace rw

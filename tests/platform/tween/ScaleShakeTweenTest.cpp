/*
 * Shakes an object's scale one frame at a time and checks the result: offsets bounded by the
 * strength, the starting scale back at the end, weaker jolts under fade-out, and equal values from
 * equal seeds. The tests start a shake through the tween calls, step the fixture's scene and read
 * the coin's scale after a step. Shakes are timed in seconds but the loops count frames, so a
 * shake of one second needs 60 steps to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace rw {
namespace {

class ScaleShakeTweenTest : public test::TweenFixture {
protected:
    Transform& coin = MakeObject("Coin");
};

struct ShakeCase {
    const char* name;
    Vector3 original;
    Vector3 strength;
    ShakeRandomness mode;
    bool fadeOut;
};

class ScaleShakeBoundsTest : public ScaleShakeTweenTest, public ::testing::WithParamInterface<ShakeCase> {};

// The bound is checked per axis, so an axis of zero strength, like z in UnevenStrength, may not
// move by more than the 1e-5 rounding allowance.
TEST_P(ScaleShakeBoundsTest, StaysWithinItsStrengthAndEndsOnTheOriginal) {
    const ShakeCase& c = GetParam();
    coin.SetLocalScale(c.original);
    bool completed = false;
    Tweens::ShakeScale(coin, 1.0f, c.strength, 10, 90.0f, c.fadeOut, c.mode).OnComplete([&] { completed = true; });
    float largest = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        scene.StepFrames(1);
        const Vector3 offset = coin.localScale() - c.original;
        ASSERT_LE(std::fabs(offset.x), std::fabs(c.strength.x) + 1e-5f) << "frame " << frame;
        ASSERT_LE(std::fabs(offset.y), std::fabs(c.strength.y) + 1e-5f) << "frame " << frame;
        ASSERT_LE(std::fabs(offset.z), std::fabs(c.strength.z) + 1e-5f) << "frame " << frame;
        largest = std::max(largest, offset.Magnitude());
    }
    // Without this floor a shake that never moved would pass the bounds above. For strength (1, 1,
    // 1) the magnitude is about 1.73, so some frame must be more than 0.52 away.
    EXPECT_GT(largest, 0.3f * c.strength.Magnitude()) << "it does shake";
    EXPECT_TRUE(completed);
    EXPECT_EQ(coin.localScale(), c.original);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleShakeBoundsTest,
    ::testing::Values(ShakeCase{"CoinLabel", {1, 1, 1}, {1, 1, 1}, ShakeRandomness::Full, true},
                      ShakeCase{"Harmonic", {1, 1, 1}, {1, 1, 1}, ShakeRandomness::Harmonic, true},
                      ShakeCase{"NoFade", {2, 2, 2}, {0.5f, 0.5f, 0.5f}, ShakeRandomness::Full, false},
                      ShakeCase{"UnevenStrength", {1, 1.5f, 1}, {0.1f, 0.6f, 0.0f}, ShakeRandomness::Harmonic, true},
                      ShakeCase{"OneAxis", {1, 1, 1}, {0.0f, 0.8f, 0.0f}, ShakeRandomness::Full, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest offset of the last fifth of a one-second shake, fading or not.
float LargestLateOffset(Scene& scene, Transform& coin, bool fadeOut) {
    // Both calls share one coin, so the scale is put back first. The earlier shake has had its
    // full 60 frames by then and does not mix with the next.
    coin.SetLocalScale(Vector3::One());
    Tweens::ShakeScale(coin, 1.0f, 1.0f, 10, 90.0f, fadeOut, ShakeRandomness::Full);
    float largest = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        scene.StepFrames(1);
        // Frame 48 is 0.8 s, so frames 48 to 60 are compared.
        if (frame >= 48) {
            largest = std::max(largest, (coin.localScale() - Vector3::One()).Magnitude());
        }
    }
    return largest;
}

TEST_F(ScaleShakeTweenTest, FadeOutWeakensTheLateJolts) {
    EXPECT_LE(LargestLateOffset(scene, coin, true), 0.3f + 1e-4f);
    EXPECT_GE(LargestLateOffset(scene, coin, false), 0.5f);
}

TEST_F(ScaleShakeTweenTest, HarmonicShakeOfOneAxisSwingsToBothSidesInTurn) {
    Tweens::ShakeScale(coin, 1.0f, Vector3(0.0f, 1.0f, 0.0f), 10, 90.0f, false, ShakeRandomness::Harmonic);
    int swings = 0;
    float side = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        scene.StepFrames(1);
        const float offset = coin.localScale().y - 1.0f;
        // A swing counts once: while the offset stays on the counted side the product is positive.
        // The 0.5 threshold skips the passage through the middle, and side starts at 0 so that the
        // first jolt counts whichever way it goes.
        if (std::fabs(offset) > 0.5f && offset * side <= 0.0f) {
            ++swings;
            side = offset;
        }
    }
    EXPECT_EQ(swings, 10) << "ten jolts, each to the other side";
}

// Two coins picked up 0.1 s apart shake the coin label twice at once; it must settle at its own scale.
TEST_F(ScaleShakeTweenTest, OverlappingShakesSettleOnTheOriginal) {
    Tweens::ShakeScale(coin, 0.2f, 1.0f, 10, 90.0f, true, ShakeRandomness::Full);
    Run(0.1f);
    Tweens::ShakeScale(coin, 0.2f, 1.0f, 10, 90.0f, true, ShakeRandomness::Full);
    Run(0.3f);
    test::ExpectVectorNear(coin.localScale(), Vector3::One(), 1e-5f);
}

TEST_F(ScaleShakeTweenTest, SeededRunsRepeat) {
    auto record = [&] {
        // Seed and scale are both reset inside the lambda, so the two recordings start alike. The
        // 30 frames cover the whole 0.5 s shake, which leaves nothing running into the second
        // recording.
        Random::Seed(7);
        coin.SetLocalScale(Vector3::One());
        Tweens::ShakeScale(coin, 0.5f, 1.0f, 10, 90.0f, true, ShakeRandomness::Harmonic);
        std::vector<float> values;
        for (int frame = 0; frame < 30; ++frame) {
            scene.StepFrames(1);
            values.push_back(coin.localScale().x);
        }
        return values;
    };
    EXPECT_EQ(record(), record());
}

TEST_F(ScaleShakeTweenTest, CompletingKillReturnsToTheOriginalAndAPlainKillLeavesTheJolt) {
    coin.SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    const Tween completed = Tweens::ShakeScale(coin, 1.0f);
    Run(0.25f);
    completed.Kill(true);
    EXPECT_EQ(coin.localScale(), Vector3(2.0f, 2.0f, 2.0f));

    const Tween left = Tweens::ShakeScale(coin, 1.0f);
    Run(0.25f);
    // The scale in mid-shake is the reference: after a plain kill, 15 more frames must not change
    // it at all.
    const Vector3 jolted = coin.localScale();
    EXPECT_NE(jolted, Vector3(2.0f, 2.0f, 2.0f));
    left.Kill();
    Run(0.25f);
    EXPECT_EQ(coin.localScale(), jolted);
}

}  // namespace
}  // namespace rw

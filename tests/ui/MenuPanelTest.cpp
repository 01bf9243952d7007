/*
 * Raises the light and level events by hand and reads the play button's scale back frame by frame.
 * Each test starts the game, raises RaceStartLight::OnYellowLight to set the pulse going, then
 * steps frames and checks the x scale against 1 and 1.2. Stopping the time scale, starting the
 * level or raising the light again comes between those steps, so the order of raise and step is
 * what each case tests.
 */
#include <algorithm>

#include "camera/RaceStartLight.h"
#include "platform/core/Transform.h"
#include "tests/ui/HudFixture.h"

namespace rw::test {
namespace {

class MenuPanelTest : public HudFixture {
protected:
    float PlayScale() const { return menu->tapToPlayButton->transform().localScale().x; }
    // The largest and smallest scale of the play button over `seconds` of frames.
    std::pair<float, float> ScaleRange(float seconds) {
        // Seeded before the first step, so the scale at the moment of the call counts towards the
        // range too.
        float low = PlayScale();
        float high = low;
        // Adding 0.5 rounds to the nearest frame at 60 a second: 3 s gives 180 steps.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            Step();
            low = std::min(low, PlayScale());
            high = std::max(high, PlayScale());
        }
        return {low, high};
    }
};

TEST_F(MenuPanelTest, TheYellowLightPulsesThePlayButtonBetweenOneAndOnePointTwoWithoutEnd) {
    StartGame();
    Settle();
    EXPECT_EQ(PlayScale(), 1.0f) << "no pulse before the second light";
    RaceStartLight::OnYellowLight.Raise();
    // Each way takes half a second: up at 0.5 s, back at 1 s, up again at 1.5 s.
    const struct {
        float at;
        float scale;
    } samples[] = {{0.5f, 1.2f}, {1.0f, 1.0f}, {1.5f, 1.2f}, {4.0f, 1.0f}};
    float now = 0.0f;
    for (const auto& sample : samples) {
        // Steps only the gap since the last sample: 30 frames from 0.5 s to 1 s, 150 from 1.5 s to
        // 4 s.
        Step(static_cast<int>((sample.at - now) * 60.0f + 0.5f));
        now = sample.at;
        EXPECT_NEAR(PlayScale(), sample.scale, 0.01f) << "at " << sample.at << " s";
    }
    // A quarter of a second past 4 s is halfway through a way up, so the scale lies strictly
    // between the ends.
    Step(15);
    EXPECT_GT(PlayScale(), 1.05f);
    EXPECT_LT(PlayScale(), 1.2f);
}

TEST_F(MenuPanelTest, ThePulseStandsStillWhileTheGameTimeDoes) {
    StartGame();
    RaceStartLight::OnYellowLight.Raise();
    Step(10);
    const float held = PlayScale();
    Time::timeScale = 0.0f;
    Step(20);
    EXPECT_EQ(PlayScale(), held);
}

TEST_F(MenuPanelTest, TheLevelStartEndsThePulseAtFullSize) {
    StartGame();
    Settle();
    RaceStartLight::OnYellowLight.Raise();
    Step(20);
    Tap(menu->tapToPlayButton);
    EXPECT_EQ(PlayScale(), 1.0f) << "at once";
    const auto [low, high] = ScaleRange(1.0f);
    EXPECT_EQ(low, 1.0f);
    EXPECT_EQ(high, 1.0f);
}

TEST_F(MenuPanelTest, ASecondRunOfTheLightsStartsOnePulseNotTwo) {
    StartGame();
    RaceStartLight::OnYellowLight.Raise();
    Step(15);
    // Comes 15 frames into the first way up, while that pulse is still running.
    RaceStartLight::OnYellowLight.Raise();
    const auto [low, high] = ScaleRange(3.0f);
    EXPECT_GE(low, 1.0f - 1e-4f);
    EXPECT_LE(high, 1.2f + 1e-4f);
    // After the level start and a new pre-start the next run pulses again.
    LevelManager::LevelStart();
    LevelManager::LevelPreStart();
    RaceStartLight::OnYellowLight.Raise();
    // Half a second is one full way up, so the new pulse should stand at its peak.
    Step(30);
    EXPECT_NEAR(PlayScale(), 1.2f, 0.01f);
}

}  // namespace
}  // namespace rw::test

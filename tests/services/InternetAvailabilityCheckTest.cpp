#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/core/Time.h"
#include "services/InternetAvailabilityCheck.h"
#include "tests/services/ServicesFixture.h"
#include "ui/GamePanel.h"

namespace rw::test {
namespace {

using InternetAvailabilityCheckTest = ServicesFixture;

// Offline at launch the overlay is up before the first frame and game time stays stopped, even through the level
// being placed; the network coming back changes nothing until the player retries.
TEST_F(InternetAvailabilityCheckTest, OfflineAtLaunchTheOverlayHoldsUntilARetryFindsTheNetwork) {
    Launch(false);
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(NoConnection());
    EXPECT_FALSE(Searching());
    EXPECT_EQ(Time::timeScale, 0.0f);
    Frames(180);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Time::time, 0.0) << "no game time passed";

    SetOnline(true);
    Frames(600);
    EXPECT_TRUE(Overlay()) << "the gate never retries by itself";
    ASSERT_TRUE(TapRetry());
    Frames(1);
    EXPECT_TRUE(Searching());
    EXPECT_FALSE(NoConnection());
    Frames(118);
    EXPECT_TRUE(Overlay());
    Frames(2);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(NoConnection()) << "the overlay opens on the no-connection panel next time";
    EXPECT_FALSE(Searching());

    // Watching again: a lost connection shows within five seconds.
    SetOnline(false);
    Frames(5 * 60 + 1);
    EXPECT_TRUE(Overlay());
    EXPECT_EQ(Time::timeScale, 0.0f);
}

// Lost while driving: within five seconds of real time the overlay stops game time; after a successful retry the
// car drives on from where it stood and finishes the level.
TEST_F(InternetAvailabilityCheckTest, LostDuringALevelGameTimeStopsAndRunsOnAfterTheRetry) {
    Launch(true);
    Frames(30);
    LevelManager::LevelStart();
    Frames(90);
    SetOnline(false);
    int frames = 0;
    while (!Overlay() && frames < 5 * 60 + 1) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(Overlay()) << "shown within five seconds";
    EXPECT_EQ(Time::timeScale, 0.0f);
    const Vector3 stood = Car();
    const double gameTime = Time::time;
    Frames(120);
    EXPECT_EQ(Car(), stood);
    EXPECT_EQ(Time::time, gameTime);

    SetOnline(true);
    ASSERT_TRUE(TapRetry());
    Frames(121);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Car(), stood) << "nothing moved while the search ran";
    Frames(60);
    EXPECT_NE(Car(), stood);
}

// Two quick retries run two searches, each ending with its own check two seconds after its tap: the first, still
// offline, brings the no-connection panel back; the second, with the network back, lifts the overlay.
TEST_F(InternetAvailabilityCheckTest, TwoQuickRetriesEachEndWithTheirOwnCheck) {
    Launch(false);
    ASSERT_TRUE(TapRetry());
    Frames(30);
    EXPECT_TRUE(Searching());
    ASSERT_FALSE(TapRetry()) << "the retry button hides while a search runs";
    gate->OnClickCheckButton();
    Frames(91);
    EXPECT_TRUE(NoConnection()) << "the first search found nothing";
    EXPECT_TRUE(Overlay());
    SetOnline(true);
    Frames(28);
    EXPECT_TRUE(Overlay());
    Frames(1);
    EXPECT_FALSE(Overlay()) << "the second search found the network, two seconds after its tap";
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The gate sets the time scale to 1 whatever stopped it: a paused level runs again behind the pause panel.
TEST_F(InternetAvailabilityCheckTest, ASuccessfulSearchEndsAPauseToo) {
    Launch(true);
    Frames(30);
    LevelManager::LevelStart();
    Frames(30);
    GamePanel::OnPauseClicked.Raise();
    ASSERT_EQ(Time::timeScale, 0.0f);
    SetOnline(false);
    Frames(5 * 60 + 1);
    ASSERT_TRUE(Overlay());
    SetOnline(true);
    ASSERT_TRUE(TapRetry());
    Frames(121);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(scene().FindObjectOfType<GameManager>()->GameState(), GameManager::GameStates::Pause);
}

// One gate per game: a second copy takes its own object away and leaves the first in charge.
TEST_F(InternetAvailabilityCheckTest, ASecondGateRemovesItself) {
    Launch(true);
    SceneObject* copy = scene().CreateObject("Copy");
    copy->AddComponent<InternetAvailabilityCheck>();
    Frames(1);
    EXPECT_EQ(InternetAvailabilityCheck::instance.Get(), gate);
    EXPECT_EQ(scene().Find("Copy"), nullptr);
}

}  // namespace
}  // namespace rw::test

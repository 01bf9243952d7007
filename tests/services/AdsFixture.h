#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "services/AdManager.h"
#include "services/GMA.h"
#include "tests/support/AdActivityRecorder.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/LogCapture.h"

namespace rw::test {

// The ad manager and its adapter on one object, as the main scene has them, on a scene of their own and its local
// ad network, stepped at 60 frames a second.
class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        // The game's subscriber is the save store; an event nobody hears is not raised at all.
        AdManager::OnRewardGranted.Subscribe<&HearReward>();
    }
    void TearDown() override {
        AdManager::OnRewardGranted.Unsubscribe<&HearReward>();
        ResetEngineGlobals();
    }
    static void HearReward(AdManager::RewardType) {}

    // `withAdapter` puts a GMA beside it, as the scene does; without one the manager adds its own when it needs it.
    AdManager* AddAdManager(AdManager::AdNetwork adNetwork = AdManager::AdNetwork::AdMob, bool testMode = true,
                            const std::string& name = "AdManager", bool withAdapter = true) {
        SceneObject* object = scene.CreateObject(name);
        auto* manager = object->AddComponent<AdManager>();
        manager->adNetwork = adNetwork;
        if (withAdapter) {
            GMA* adapter = object->AddComponent<GMA>();
            adapter->testMode = testMode;
            adapter->interstitialID = "own/interstitial";
            adapter->rewardedID = "own/rewarded";
            adapter->bannerID = "own/banner";
            adapter->rewardedInsterstitialID = "own/rewarded-interstitial";
        }
        return manager;
    }
    // Before the first frame, so the loads at the start see it.
    void Configure(float fillRate, bool failToOpen = false, bool closesItself = true) {
        LocalAdNetwork::Settings settings;
        settings.fillRate = fillRate;
        settings.failToOpen = failToOpen;
        settings.closesItself = closesItself;
        network().Configure(settings);
    }
    LocalAdNetwork& network() { return scene.System<LocalAdNetwork>(); }
    GMA* adapter() const { return scene.FindObjectOfType<GMA>(); }

    void Seconds(float seconds) { scene.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames until `seconds` of real time have passed since the start.
    void UntilRealTime(double seconds) {
        while (Time::unscaledTime + 1e-6 < seconds) {
            scene.Step(1.0f / 60.0f);
        }
    }

    std::vector<std::string> Granted() const { return events.Starting("AdManager.OnRewardGranted"); }
    // The interstitials the adapter was asked for, shown or not.
    size_t InterstitialRequests() const {
        size_t count = 0;
        for (const LogCapture::Line& line : log.Lines()) {
            count += line.text == "Showing interstitial ad." || line.text == "Interstitial ad is not ready yet.";
        }
        return count;
    }
    size_t LoadsOf(AdActivity::Kind kind) {
        size_t count = 0;
        for (const LocalAdNetwork::LoadRecord& load : network().loads()) {
            count += load.kind == kind;
        }
        return count;
    }

    Scene scene;
    LogCapture log;
    AdActivityRecorder activity;
    EventRecorder events;
};

// A log line with its level, as tests expect them.
struct ExpectedLine {
    Log::Level level;
    std::string text;
    bool operator==(const ExpectedLine&) const = default;
};

inline std::vector<ExpectedLine> LinesOf(const LogCapture& log) {
    std::vector<ExpectedLine> lines;
    for (const LogCapture::Line& line : log.Lines()) {
        lines.push_back({line.level, line.text});
    }
    return lines;
}

inline void PrintTo(const ExpectedLine& line, std::ostream* out) {
    *out << Log::LevelName(line.level) << ": " << line.text;
}

}  // namespace rw::test

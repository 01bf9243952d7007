#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Ref.h"

namespace rw {

class Label;
class Scene;
class SceneObject;

// Draws what the network has on the screen as UI on the scene, over the game's own canvases: a strip marked as a
// test ad for each banner, and for a full-screen ad a panel marked as a test ad with a close button and, for the
// rewarded kinds, the countdown to the reward. A tap on the panel is a click on the ad. Only windowed runs make
// one; headless runs have nothing to look at.
class AdOverlay {
public:
    // Over every canvas of the game, the full-screen ad over the banners.
    static constexpr int32_t BannerSortingOrder = 900;
    static constexpr int32_t FullScreenSortingOrder = 1000;

    AdOverlay(Scene& scene, LocalAdNetwork& network);
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Brings the objects in line with the network; called after every frame's answers.
    void Sync();

private:
    void SyncFullScreen();
    void SyncBanners();
    void BuildFullScreen(const LocalAdNetwork::ShownAd& ad);
    Ref<SceneObject> BuildBanner(const LocalAdNetwork::ShownBanner& banner);
    SceneObject* MakeCanvas(const std::string& name, int32_t sortingOrder);
    static std::string CountdownText(const LocalAdNetwork::ShownAd& ad);

    Scene& _scene;
    std::weak_ptr<LocalAdNetwork*> _network;
    Ref<SceneObject> _fullScreen;
    uint64_t _fullScreenId = 0;
    Ref<Label> _countdown;
    // The strip drawn for each banner on the screen, by the banner's id.
    std::vector<std::pair<uint64_t, Ref<SceneObject>>> _banners;
};

}  // namespace rw

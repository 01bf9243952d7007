/*
 * Mirrors the ad network's state into scene objects by polling it on each Sync. Sync first checks
 * that the network is alive; then its two halves compare the ids the network reports with the ids
 * already drawn. What is gone is destroyed, what is new is built, and what is unchanged stays as
 * it is, apart from the countdown text. Control flows back through the buttons: their listeners
 * hold the network's weak link and call its click and close methods, whose effect on the screen is
 * picked up by a following Sync.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace rw {

namespace {

constexpr Color Backdrop{0.07f, 0.08f, 0.11f, 1.0f};
constexpr Color BadgeColor{1.0f, 0.78f, 0.16f, 1.0f};
constexpr Color BadgeText{0.12f, 0.1f, 0.05f, 1.0f};
constexpr Color StripColor{0.16f, 0.18f, 0.24f, 1.0f};
constexpr Color Muted{0.7f, 0.73f, 0.8f, 1.0f};
constexpr Color CloseColor{0.93f, 0.94f, 0.96f, 1.0f};
// The banner's badge and unit name, in canvas units.
constexpr float BannerInset = 16.0f;
constexpr float MinimumBadgeWidth = 200.0f;
constexpr float BadgeWidthInFontSizes = 5.2f;
constexpr float UnitGap = 44.0f;
constexpr float UnitRightInset = 20.0f;

// Layout values that AddRect copies one for one into a RectTransform. The defaults centre the
// pivot and leave offset and size at zero, so a box given nothing but anchors covers exactly the
// area between them.
struct Box {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{0.0f, 0.0f};
};

SceneObject* AddRect(Scene& scene, SceneObject& parent, const std::string& name, const Box& box) {
    SceneObject* object = scene.CreateObject(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = box.anchorMin;
    rect->anchorMax = box.anchorMax;
    rect->pivot = box.pivot;
    rect->anchoredPosition = box.position;
    rect->sizeDelta = box.size;
    return object;
}

Image* AddImage(Scene& scene, SceneObject& parent, const std::string& name, const Box& box, const Color& color) {
    auto* image = AddRect(scene, parent, name, box)->AddComponent<Image>();
    image->color = color;
    return image;
}

Label* AddLabel(Scene& scene, SceneObject& parent, const std::string& name, const Box& box, std::string text,
                float fontSize, const Color& color, bool bold = false) {
    auto* label = AddRect(scene, parent, name, box)->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    // Texts include ad unit ids supplied by the game, so they are shown literally and not parsed
    // as markup.
    label->richText = false;
    // Words, not targets: a tap on them is a tap on what lies below.
    label->raycastTarget = false;
    return label;
}

// Anchored to all four edges of the parent with no offset and no size delta, so the child takes
// the parent's full area.
const Box Stretch{{0.0f, 0.0f}, {1.0f, 1.0f}};

std::string Title(AdActivity::Kind kind) {
    switch (kind) {
        case AdActivity::Kind::Banner:
            return "Banner";
        case AdActivity::Kind::Interstitial:
            return "Interstitial";
        case AdActivity::Kind::Rewarded:
            return "Rewarded video";
        case AdActivity::Kind::RewardedInterstitial:
            return "Rewarded interstitial";
    }
    // Reached by a value outside the named kinds; it sits after the switch so that every path
    // returns a text.
    return "Ad";
}

}  // namespace

// Keeps the weak link and not a reference to the network, because the link expires when the
// network is destroyed and can be tested before use.
AdOverlay::AdOverlay(Scene& scene, LocalAdNetwork& network) : _scene(scene), _network(network.Link()) {}

void AdOverlay::Sync() {
    // Both halves below dereference the locked link without a check of their own, so this test has
    // to come first.
    if (_network.expired()) {
        return;
    }
    SyncFullScreen();
    SyncBanners();
}

// Each ad on the screen gets a canvas root of its own. That root is the one handle the overlay
// keeps for taking the ad down again.
SceneObject* AdOverlay::MakeCanvas(const std::string& name, int32_t sortingOrder) {
    SceneObject* root = _scene.CreateObject(name);
    root->DontDestroyOnLoad();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

std::string AdOverlay::CountdownText(const LocalAdNetwork::ShownAd& ad) {
    if (ad.rewardEarned) {
        return "Reward earned";
    }
    // Rounds up, so 4.2 seconds left reads "5 s" and the last second reads "1 s" until the time
    // has run out; plain truncation would show "0 s" for that whole second.
    return "Reward in " + std::to_string(static_cast<int32_t>(std::ceil(ad.secondsLeft))) + " s";
}

void AdOverlay::SyncFullScreen() {
    const std::optional<LocalAdNetwork::ShownAd> shown = (**_network.lock()).fullScreenAd();
    // The id is compared as well as the object, since one ad may replace another between two
    // calls; the panel must then be rebuilt with the new unit, title and countdown.
    if (shown && _fullScreen && _fullScreenId == shown->id) {
        // Empty for an interstitial, whose panel has no countdown.
        if (Label* countdown = _countdown.Get()) {
            countdown->text = CountdownText(*shown);
        }
        return;
    }
    if (SceneObject* old = _fullScreen.Get()) {
        Destroy(old);
    }
    // Both references are cleared even when nothing follows, so a countdown from the old panel
    // can't be written to after an interstitial takes its place.
    _fullScreen.Reset();
    _countdown.Reset();
    if (shown) {
        BuildFullScreen(*shown);
    }
}

void AdOverlay::BuildFullScreen(const LocalAdNetwork::ShownAd& ad) {
    SceneObject* root = MakeCanvas("Test Ad", FullScreenSortingOrder);
    _fullScreen = root;
    _fullScreenId = ad.id;
    // The listeners capture a copy of the weak link and not this overlay, so a tap that arrives
    // after the network has gone locks nothing and does nothing.
    const std::weak_ptr<LocalAdNetwork*> network = _network;

    // The whole screen is the ad: it catches every touch meant for the game below.
    Image* backdrop = AddImage(_scene, *root, "Backdrop", Stretch, Backdrop);
    backdrop->gameObject().AddComponent<Button>()->onClick.AddListener([network] {
        if (const auto live = network.lock()) {
            (*live)->ClickFullScreenAd();
        }
    });

    // Anchor and pivot share the top centre, so the offset of -140 is the gap between the screen's
    // top edge and the badge's own top edge.
    SceneObject& badge =
        AddImage(_scene, *root, "Badge", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -140.0f}, {360.0f, 110.0f}},
                 BadgeColor)
            ->gameObject();
    AddLabel(_scene, badge, "Text", Stretch, "TEST AD", 56.0f, BadgeText, true);
    // Anchored across the full width with a size delta of -120, which leaves 60 units free on
    // either side; the note, the unit and the countdown below share this layout.
    AddLabel(_scene, *root, "Title", {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 160.0f}, {-120.0f, 140.0f}},
             Title(ad.kind), 96.0f, Color::White(), true);
    AddLabel(_scene, *root, "Note", {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {-120.0f, 80.0f}},
             "This is a test ad from the game's local ad network.", 40.0f, Muted);
    AddLabel(_scene, *root, "Unit", {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {-120.0f, 60.0f}},
             ad.adUnitId, 32.0f, Muted);
    // The countdown is created with its current text, since the next refresh comes with a later
    // Sync.
    if (ad.kind == AdActivity::Kind::Rewarded || ad.kind == AdActivity::Kind::RewardedInterstitial) {
        _countdown = AddLabel(_scene, *root, "Countdown",
                              {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, -220.0f}, {-120.0f, 110.0f}},
                              CountdownText(ad), 72.0f, BadgeColor, true);
    }

    Image* close = AddImage(_scene, *root, "CloseButton",
                            {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-50.0f, -50.0f}, {150.0f, 150.0f}}, CloseColor);
    AddLabel(_scene, close->gameObject(), "Text", Stretch, "X", 80.0f, Backdrop, true);
    close->gameObject().AddComponent<Button>()->onClick.AddListener([network] {
        if (const auto live = network.lock()) {
            (*live)->CloseFullScreenAd();
        }
    });
}

void AdOverlay::SyncBanners() {
    const std::vector<LocalAdNetwork::ShownBanner> shown = (**_network.lock()).bannersOnScreen();
    // Strips of banners that left the screen go.
    std::erase_if(_banners, [&shown](const std::pair<uint64_t, Ref<SceneObject>>& strip) {
        const bool still = std::any_of(shown.begin(), shown.end(), [&strip](const LocalAdNetwork::ShownBanner& banner) {
            return banner.id == strip.first;
        });
        if (!still) {
            Destroy(strip.second.Get());
        }
        return !still;
    });
    // Runs after the removal, so the list holds strips of current banners alone and a linear
    // search by id is enough to find the ones still to be drawn.
    for (const LocalAdNetwork::ShownBanner& banner : shown) {
        const bool drawn = std::any_of(_banners.begin(), _banners.end(),
                                       [&banner](const auto& strip) { return strip.first == banner.id; });
        if (!drawn) {
            _banners.emplace_back(banner.id, BuildBanner(banner));
        }
    }
}

Ref<SceneObject> AdOverlay::BuildBanner(const LocalAdNetwork::ShownBanner& banner) {
    SceneObject* root = MakeCanvas("Test Banner", BannerSortingOrder);
    // Banner sizes are in screen pixels and the layout is in canvas units, so sizes are divided by
    // the canvas scale: 1080 by 90 pixels at a scale of 0.5 become 2160 by 180 units. The lower
    // bound keeps a zero scale from causing a division by zero.
    const float scale = std::max(root->GetComponent<Canvas>()->ScaleFactor(), 1e-3f);
    const float height = static_cast<float>(banner.size.height) / scale;
    const float width = static_cast<float>(banner.size.width) / scale;
    // Used for both the anchor and the pivot, so the strip lies flush with its edge and grows
    // inwards from it.
    const float edge = banner.position == AdPosition::Top ? 1.0f : 0.0f;
    SceneObject& strip = AddImage(_scene, *root, "Strip",
                                  {{0.5f, edge}, {0.5f, edge}, {0.5f, edge}, {0.0f, 0.0f}, {width, height}}, StripColor)
                             ->gameObject();
    // "TEST AD" in bold capitals is about 4.4 of its font sizes wide: the badge grows with the text where a
    // banner is tall in canvas units (a phone's browser at one pixel a point), so the words are never cut.
    const float badgeFont = height * 0.4f;
    // A strip 80 units tall has a font of 32, and 32 * 5.2 = 166.4 is raised to 200; one 150 units
    // tall has a font of 60 and a badge 312 wide.
    const float badgeWidth = std::max(MinimumBadgeWidth, badgeFont * BadgeWidthInFontSizes);
    SceneObject& badge =
        AddImage(_scene, strip, "Badge",
                 {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {BannerInset, 0.0f}, {badgeWidth, height * 0.7f}},
                 BadgeColor)
            ->gameObject();
    AddLabel(_scene, badge, "Text", Stretch, "TEST AD", badgeFont, BadgeText, true);
    // The unit's name fills the strip from beside the badge to the right inset.
    const float unitLeft = BannerInset + badgeWidth + UnitGap;
    // The rect is stretched over the strip, then narrowed by both insets and shifted by half their
    // difference. With a 200-unit badge unitLeft is 260, so the label is 280 narrower than the
    // strip and moved right by 120, which puts its edges 260 from the left and 20 from the right.
    AddLabel(_scene, strip, "Unit",
             {{0.0f, 0.0f},
              {1.0f, 1.0f},
              {0.5f, 0.5f},
              {(unitLeft - UnitRightInset) * 0.5f, 0.0f},
              {-(unitLeft + UnitRightInset), 0.0f}},
             "Banner  " + banner.adUnitId, height * 0.26f, Muted);
    return root;
}

}  // namespace rw

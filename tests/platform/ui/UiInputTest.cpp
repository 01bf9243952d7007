/*
 * Checks how pointer input finds its way through the UI: which graphic a point hits, which button
 * gets the press and when that becomes a click. A raycast picks the topmost graphic that accepts
 * touches, and the press goes to the nearest enabled button on that graphic or above it in the
 * hierarchy. A click needs the press and the release over the same button, which must still be
 * interactable at the end. Tests give points in canvas units from the centre and convert them to
 * screen pixels before handing them to the input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/internal/EngineAccess.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "tests/platform/ui/UiTestScene.h"

namespace rw {
namespace {

using test::ClickCounter;
using test::UiTestScene;

class UiInputTest : public UiTestScene {
protected:
    SceneObject* canvas = MakeCanvas("Canvas");

    // Returns a word instead of failing on a miss, so that empty spots can be listed as expected
    // results beside object names.
    std::string HitName(Vector2 canvasPoint) {
        const Graphic* hit = input().Raycast(ScreenPoint(canvasPoint));
        return hit != nullptr ? hit->gameObject().name : "nothing";
    }
    void Tap(Vector2 canvasPoint) { input().TapAt(ScreenPoint(canvasPoint)); }
};

TEST_F(UiInputTest, LaterSiblingsAndChildrenLieOnTopOfWhatWasDrawnBefore) {
    SceneObject* a = MakeImage(canvas, "A", {0, 0}, {200, 200});
    MakeImage(a, "ChildOfA", {-60, 0}, {40, 40});
    // Spans x from 60 to 100, wholly inside B, which covers 0 to 200. Being a child puts it above
    // A but not above A's later sibling.
    MakeImage(a, "ChildOfAUnderB", {80, 0}, {40, 40});
    MakeImage(canvas, "B", {100, 0}, {200, 200});

    const struct {
        Vector2 point;
        const char* hit;
    } cases[] = {
        {{-90, 0}, "A"},       {{-60, 0}, "ChildOfA"}, {{50, 0}, "B"},
        {{80, 0}, "B"},  // a later sibling covers the earlier one's children too
        {{150, 0}, "B"},       {{300, 0}, "nothing"},  {{-100, 0}, "A"},  // rectangles include their lower-left edge...
        {{200, 0}, "nothing"},                                            // ...and not their upper-right one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitName(c.point), c.hit) << "at " << c.point.x << ", " << c.point.y;
    }
}

struct SortCase {
    const char* what;
    int32_t firstOrder;
    int32_t secondOrder;
    const char* onTop;
};

class CanvasSortTest : public UiTestScene, public ::testing::WithParamInterface<SortCase> {};

// Both covers fill the whole screen, so the pixel at its centre lies in both and only the canvas
// order can decide the hit.
TEST_P(CanvasSortTest, HigherSortingOrderWinsAndEqualOrdersGoToTheLaterCanvas) {
    const SortCase& c = GetParam();
    MakeImage(MakeCanvas("First", c.firstOrder), "FirstCover", {0, 0}, {1080, 1920});
    MakeImage(MakeCanvas("Second", c.secondOrder), "SecondCover", {0, 0}, {1080, 1920});
    const Graphic* hit = input().Raycast({540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name, c.onTop);
}

INSTANTIATE_TEST_SUITE_P(Orders, CanvasSortTest,
                         ::testing::Values(SortCase{"equal", 0, 0, "SecondCover"},
                                           SortCase{"first higher", 1, 0, "FirstCover"},
                                           SortCase{"second higher", 0, 1, "SecondCover"},
                                           SortCase{"first less negative", -5, -10, "FirstCover"}),
                         test::CaseName<SortCase>);

TEST_F(UiInputTest, ANestedCanvasLaysOutInsideItsParentAndIsTouchedOnlyThere) {
    SceneObject* sidebar = MakeImage(canvas, "Sidebar", {300, 0}, {200, 200});
    // Leaves the badge as the only graphic able to answer, so a hit at the sidebar's centre proves
    // where the badge was laid out.
    sidebar->GetComponent<Image>()->raycastTarget = false;
    // A canvas added below another one is nested: it keeps the sidebar's rectangle, centred at x =
    // 300. Treated as a root canvas, it would put the badge at the screen's centre, which the
    // second check rules out.
    sidebar->AddComponent<Canvas>();
    MakeImage(sidebar, "Badge", {0, 0}, {50, 50});

    EXPECT_EQ(HitName({300, 0}), "Badge");
    EXPECT_EQ(HitName({0, 0}), "nothing") << "not laid out a second time over the whole screen";
    EXPECT_EQ(scene.System<CanvasRegistry>().DrawOrder().size(), 1u) << "drawn as part of its root canvas";
}

TEST_F(UiInputTest, EqualOrdersFollowThePlaceInTheHierarchyNotTheOrderOfCreation) {
    MakeImage(canvas, "BaseCover", {0, 0}, {1080, 1920});
    SceneObject* popup = MakeCanvas("Popup");
    MakeImage(popup, "PopupCover", {0, 0}, {1080, 1920});
    EXPECT_EQ(HitName({0, 0}), "PopupCover");
    // Puts the popup before the base canvas among the root objects. Nothing is created or given a
    // new order, so the changed hit comes from the place in the hierarchy alone.
    popup->transform().SetAsFirstSibling();
    EXPECT_EQ(HitName({0, 0}), "BaseCover");
}

// A button on the base canvas, and a full-screen cover on an overlay canvas above it, changed one way per case.
struct Overlay {
    // The canvas is kept as a component so that a case can disable it, while the panel and the
    // cover are kept as objects.
    Canvas* canvas;
    SceneObject* panel;
    SceneObject* cover;
};

struct CoverCase {
    const char* what;
    // Runs once the whole overlay is built, so it may reach the canvas, the panel and the cover.
    std::function<void(Overlay&)> change;
    bool reachesTheButton;
};

// Being invisible and letting touches through are separate matters: a panel at alpha 0 still
// catches the press, while a group with blocksRaycasts off lets it pass although it is shown.
// Scaling to zero lets it pass because no point lies inside an empty rectangle.
const CoverCase CoverCases[] = {
    {"a shown cover catches the press", [](Overlay&) {}, false},
    {"an inactive cover", [](Overlay& o) { o.cover->SetActive(false); }, true},
    {"a disabled cover image", [](Overlay& o) { o.cover->GetComponent<Image>()->SetEnabled(false); }, true},
    {"a cover that is no raycast target", [](Overlay& o) { o.cover->GetComponent<Image>()->raycastTarget = false; },
     true},
    {"a group that lets touches through",
     [](Overlay& o) { o.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
    {"a panel faded out but still blocking", [](Overlay& o) { o.panel->GetComponent<CanvasGroup>()->alpha = 0.0f; },
     false},
    {"a panel scaled to nothing", [](Overlay& o) { o.panel->transform().SetLocalScale(Vector3::Zero()); }, true},
    {"a panel hidden the way the game hides panels", [](Overlay& o) { UiTestScene::HidePanel(o.panel); }, true},
    {"a disabled overlay canvas", [](Overlay& o) { o.canvas->SetEnabled(false); }, true},
    {"a disabled nested canvas around the cover",
     [](Overlay& o) {
         // Disabling this canvas must take the cover beneath it out of the raycast, even though
         // the root overlay canvas stays enabled.
         Canvas* nested = o.panel->AddComponent<Canvas>();
         nested->SetEnabled(false);
     },
     true},
};

class CoverTest : public UiTestScene, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, ATouchReachesTheButtonBelowOnlyWhenNothingAboveCatchesIt) {
    const CoverCase& c = GetParam();
    Button* button = MakeButton(MakeCanvas("Base"), "Play", {0, 0}, {300, 150});
    ClickCounter counter(button);
    // Order 1 puts the overlay above the base canvas, so an unchanged cover hides the button
    // completely.
    SceneObject* overlayObject = MakeCanvas("Overlay", 1);
    // The cover starts as null because it has to be created under the panel, which is itself made
    // in this initialiser.
    Overlay overlay{overlayObject->GetComponent<Canvas>(), MakePanel(overlayObject, "Panel"), nullptr};
    overlay.cover = MakeImage(overlay.panel, "Cover", {0, 0}, {1080, 1920});
    c.change(overlay);

    input().TapAt(ScreenPoint({0, 0}));

    EXPECT_EQ(counter.clicks, c.reachesTheButton ? 1 : 0) << c.what;
    // Holds in every case, since a press that gets past the cover lands on the button instead.
    EXPECT_TRUE(input().IsPointerOverUi()) << c.what << ": the pointer is over one UI or the other";
}

INSTANTIATE_TEST_SUITE_P(Covers, CoverTest, ::testing::ValuesIn(CoverCases), test::CaseName<CoverCase>);

// Pointer steps over two buttons side by side, and the clicks each button gets.
struct GestureCase {
    const char* what;
    std::vector<std::pair<char, Vector2>> steps;  // 'd'own, 'm'ove, 'u'p at a canvas point
    int leftClicks;
    int rightClicks;
};

// The buttons are 300 x 150, so the left one spans x from -350 to -50 and the right one 50 to 350,
// both with y from -75 to 75. A y of 500 is clear of both, and (-250, 40) is still on the left
// one.
constexpr Vector2 OnLeft{-200, 0};
constexpr Vector2 OnRight{200, 0};
constexpr Vector2 OffBoth{0, 500};

// In the last case the second press drops the left button and holds the right one. The release
// over the left button then ends that press without a click, and the final release has no press to
// complete.
const GestureCase GestureCases[] = {
    {"press and release on the button", {{'d', OnLeft}, {'u', OnLeft}}, 1, 0},
    {"release somewhere else on the button", {{'d', OnLeft}, {'m', {-250, 40}}, {'u', {-250, 40}}}, 1, 0},
    {"moved off before the release", {{'d', OnLeft}, {'m', OffBoth}, {'u', OffBoth}}, 0, 0},
    {"moved off and back before the release", {{'d', OnLeft}, {'m', OffBoth}, {'m', OnLeft}, {'u', OnLeft}}, 1, 0},
    {"pressed on one, released on the other", {{'d', OnLeft}, {'m', OnRight}, {'u', OnRight}}, 0, 0},
    {"pressed beside, slid onto the button", {{'d', OffBoth}, {'m', OnLeft}, {'u', OnLeft}}, 0, 0},
    {"a release without a press", {{'u', OnLeft}}, 0, 0},
    {"a second press replaces the first", {{'d', OnLeft}, {'d', OnRight}, {'u', OnLeft}, {'u', OnRight}}, 0, 0},
};

class GestureTest : public UiTestScene, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    const GestureCase& c = GetParam();
    SceneObject* canvas = MakeCanvas("Canvas");
    ClickCounter left(MakeButton(canvas, "Left", OnLeft, {300, 150}));
    ClickCounter right(MakeButton(canvas, "Right", OnRight, {300, 150}));

    // Steps go to the input one at a time and in order, because whether a release clicks depends
    // on the press that is being held.
    for (const auto& [kind, point] : c.steps) {
        const Vector2 at = ScreenPoint(point);
        if (kind == 'd') {
            input().PointerDown(at);
        } else if (kind == 'm') {
            input().PointerMove(at);
        } else {
            input().PointerUp(at);
        }
    }

    EXPECT_EQ(left.clicks, c.leftClicks) << c.what;
    EXPECT_EQ(right.clicks, c.rightClicks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureTest, ::testing::ValuesIn(GestureCases), test::CaseName<GestureCase>);

struct LockCase {
    const char* what;
    // Gets the button itself and can reach the panel around it through the parent object.
    std::function<void(Button*)> lock;
};

class LockedButtonTest : public UiTestScene, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedButtonTest, APressOnALockedButtonDoesNothingAndDoesNotFallThrough) {
    const auto& [what, lock] = GetParam();
    SceneObject* canvas = MakeCanvas("Canvas");
    // Made first and larger than the locked button, so it lies underneath at the tapped point and
    // would count a click if the press fell through.
    ClickCounter below(MakeButton(canvas, "Below", {0, 0}, {600, 600}));
    SceneObject* panel = MakePanel(canvas, "Panel");
    Button* locked = MakeButton(panel, "Locked", {0, 0}, {300, 150});
    ClickCounter lockedClicks(locked);
    lock(locked);

    input().PointerDown(ScreenPoint({0, 0}));
    EXPECT_EQ(input().pressedButton(), nullptr) << what;
    // Read between press and release, so it also shows that holding the pointer down does not give
    // a locked button the pressed look.
    EXPECT_EQ(locked->CurrentState(), Button::State::Disabled) << what;
    input().PointerUp(ScreenPoint({0, 0}));

    EXPECT_EQ(lockedClicks.clicks, 0) << what;
    EXPECT_EQ(below.clicks, 0) << what;
}

// A button can be locked by its own flag or by the canvas group of the panel it sits on, and both
// must act the same.
const LockCase LockCases[] = {
    {"not interactable", [](Button* button) { button->interactable = false; }},
    {"its panel not interactable",
     [](Button* button) { button->gameObject().parent()->GetComponent<CanvasGroup>()->interactable = false; }},
};

INSTANTIATE_TEST_SUITE_P(Locks, LockedButtonTest, ::testing::ValuesIn(LockCases), test::CaseName<LockCase>);

TEST_F(UiInputTest, AButtonLockedOrDestroyedDuringThePressIsNotClicked) {
    Button* button = MakeButton(canvas, "Pause", {0, 0}, {200, 200});
    ClickCounter counter(button);

    input().PointerDown(ScreenPoint({0, 0}));
    // The press has already been accepted here, so the release has to check the button again
    // before it clicks.
    button->interactable = false;
    input().PointerUp(ScreenPoint({0, 0}));
    EXPECT_EQ(counter.clicks, 0);

    // Unlocked again so that the second press is accepted and the button is destroyed while it is
    // held.
    button->interactable = true;
    input().PointerDown(ScreenPoint({0, 0}));
    scene.Destroy(&button->gameObject());
    // Carries out the pending destruction at once, without running a frame. After this the button
    // pointer must not be used, and the input must have let go of it as well.
    internal::EngineAccess::FlushDestructions(scene);
    EXPECT_EQ(input().pressedButton(), nullptr);
    // A release after the pressed button is gone has to pass quietly.
    input().PointerUp(ScreenPoint({0, 0}));
}

TEST_F(UiInputTest, ThePressedLookLastsWhileThePressIsHeldOverTheButton) {
    Button* button = MakeButton(canvas, "Red", {0, 0}, {200, 200});
    button->pressedColor = Color::Gray();
    EXPECT_EQ(button->targetGraphic.Get(), button->GetComponent<Image>()) << "its own image, taken at creation";

    // Performs one step and reads the state straight after it, so each line below pairs an action
    // with its result.
    const auto stateAfter = [&](const std::function<void()>& step) {
        step();
        return button->CurrentState();
    };
    using State = Button::State;
    EXPECT_EQ(stateAfter([&] { input().PointerDown(ScreenPoint({0, 0})); }), State::Pressed);
    EXPECT_EQ(button->TintColor(), Color::Gray());
    // Sliding off shows the normal look but keeps the press, which is why moving back to (50, 50),
    // inside the 200 x 200 button, shows it pressed again without a new press.
    EXPECT_EQ(stateAfter([&] { input().PointerMove(ScreenPoint({0, 500})); }), State::Normal);
    EXPECT_EQ(stateAfter([&] { input().PointerMove(ScreenPoint({50, 50})); }), State::Pressed);
    EXPECT_EQ(stateAfter([&] { input().PointerUp(ScreenPoint({50, 50})); }), State::Normal);
    EXPECT_EQ(button->TintColor(), Color::White());
    // No pointer is involved here: the state follows the flag as soon as it is changed.
    EXPECT_EQ(stateAfter([&] { button->interactable = false; }), State::Disabled);
}

TEST_F(UiInputTest, APressOnAButtonsLabelOrIconGoesToTheNearestButtonAbove) {
    Button* shop = MakeButton(canvas, "Shop", {0, 0}, {400, 200});
    ClickCounter shopClicks(shop);
    SceneObject* caption = shop->gameObject().CreateChild("Caption");
    caption->AddComponent<Label>()->text = "SHOP";
    // The caption covers x from -175 to -25 and the badge 110 to 190. Both lie inside the shop
    // button without overlapping, so each tap has one clear target.
    Place(caption, {-100, 0}, {150, 100});
    Button* badge = MakeButton(&shop->gameObject(), "Badge", {150, 0}, {80, 80});
    ClickCounter badgeClicks(badge);

    Tap({-100, 0});
    EXPECT_EQ(shopClicks.clicks, 1) << "the caption belongs to the shop button";
    Tap({150, 0});
    EXPECT_EQ(badgeClicks.clicks, 1);
    EXPECT_EQ(shopClicks.clicks, 1) << "the badge's own button takes its press";

    // Only the button component is switched off. The badge's image still catches the touch, but
    // the search for a button now passes the badge and ends at the shop.
    badge->SetEnabled(false);
    Tap({150, 0});
    EXPECT_EQ(shopClicks.clicks, 2) << "with the badge's button disabled, the press goes on up";
}

TEST_F(UiInputTest, IsPointerOverUiAnswersForThePointersLastPosition) {
    MakeButton(canvas, "Play", {0, 0}, {300, 150});
    // The coin bar: shown, but letting touches through to the scene.
    SceneObject* coinBar = MakePanel(canvas, "CoinBar");
    // The icon added to this bar is drawn but never hit, so a point on it counts as off the UI
    // unless something else lies there.
    coinBar->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    MakeImage(coinBar, "CoinIcon", {0, 800}, {100, 100});

    EXPECT_FALSE(input().IsPointerOverUi()) << "no pointer yet";
    input().PointerDown(ScreenPoint({0, 0}));
    EXPECT_TRUE(input().IsPointerOverUi());
    input().PointerUp(ScreenPoint({0, 0}));
    // The release does not clear the pointer's position, so the answer stays true until the
    // pointer moves away.
    EXPECT_TRUE(input().IsPointerOverUi()) << "a mouse resting on the button is still over it";
    input().PointerMove(ScreenPoint({300, 300}));
    EXPECT_FALSE(input().IsPointerOverUi()) << "over the 3D scene";
    // With a point given, the answer is for that point and not for the pointer's last position,
    // which is still (300, 300).
    EXPECT_FALSE(input().IsPointerOverUi(ScreenPoint({0, 800}))) << "the coin bar lets touches through";
    EXPECT_TRUE(input().IsPointerOverUi(ScreenPoint({100, 50})));
}

TEST_F(UiInputTest, TappingAWidgetGoesThroughTheSamePathAsAPlayer) {
    SceneObject* menu = MakePanel(canvas, "Menu");
    Button* play = MakeButton(menu, "Play", {0, -300}, {300, 150});
    ClickCounter playClicks(play);
    SceneObject* shop = MakePanel(canvas, "Shop");
    Button* close = MakeButton(shop, "Close", {0, 600}, {100, 100});
    ClickCounter closeClicks(close);

    // Tapping by widget returns a handle to the button that took the click. It is empty when none
    // did, so the failed taps below can be tested as false.
    EXPECT_EQ(input().Tap(*play).Get(), play);
    EXPECT_EQ(playClicks.clicks, 1);

    // The tap aims at the widget's place on screen and must then really hit it, so hiding the
    // panel makes it fail rather than click the button directly.
    HidePanel(shop);
    EXPECT_FALSE(input().Tap(*close)) << "a button on a hidden panel";
    EXPECT_EQ(closeClicks.clicks, 0);

    play->interactable = false;
    EXPECT_FALSE(input().Tap(*play));
    EXPECT_EQ(playClicks.clicks, 1);

    // An object without a rectangle gives no point on screen to tap, which yields the same empty
    // result as a miss.
    EXPECT_FALSE(input().Tap(scene.CreateObject("NoRect")->transform())) << "nothing to aim at";
}

}  // namespace
}  // namespace rw

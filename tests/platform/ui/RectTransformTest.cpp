/*
 * Checks how anchors, pivot, offsets and scale turn into rectangles, both in the parent's space
 * and in screen pixels. A table of layouts runs on two screen sizes, and single tests cover
 * nesting, plain objects between widgets, offsets, sliding by local position and widgets without a
 * canvas. In both spaces y grows upwards. Canvas coordinates start at the canvas's centre and
 * screen coordinates at the lower-left corner, so on the 1080 x 1920 screen they differ by (540,
 * 960).
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/RectLayout.h"
#include "tests/platform/ui/UiTestScene.h"

namespace rw {

// Stays in rw, outside the unnamed namespace, so that argument-dependent lookup finds it when
// gtest streams a rectangle into a failure message.
std::ostream& operator<<(std::ostream& out, const UiRect& rect) {
    return out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

namespace {

using test::UiTestScene;

// Allows an error of 0.01 in whichever unit the caller compares, to absorb float rounding from
// scaling and anchoring.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_TRUE(UiRect::Approximately(actual, expected, 1e-2f))
        << what << ": got " << actual << ", expected " << expected;
}

struct LayoutCase {
    const char* what;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    // Added to the span between the anchors: 200 is the whole width when the anchors coincide,
    // while -100 between anchors 1080 apart leaves 980.
    Vector2 sizeDelta;
    Vector2 scale;
    UiRect inCanvasAt1080;  // Rect() in canvas units on the 1080 x 1920 screen
    UiRect screenAt1080;    // 1080 x 1920: scale 1, canvas 1080 x 1920
    UiRect screenAt540;     // 540 x 1170: scale 0.5, canvas 1080 x 2340 (a taller phone)
};

// The pivot's reference point lies between the anchors in proportion to the pivot. For the left
// edge with a top pivot that point is (-540, 960); moving by (20, -50) gives (-520, 910), the
// height is 1920 - 200 = 1720, and so the bottom is at 910 - 1720 = -810. Scale then works about
// the pivot, and a negative scale flips the rectangle to the other side but still reports a
// positive width.
const LayoutCase LayoutCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {1, 1},
     {-100, -50, 200, 100},
     {440, 910, 200, 100},
     {220, 560, 100, 50}},
    {"moved from the centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, -200},
     {200, 100},
     {1, 1},
     {0, -250, 200, 100},
     {540, 710, 200, 100},
     {270, 460, 100, 50}},
    {"pinned to the top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {100, 100},
     {1, 1},
     {420, 830, 100, 100},
     {960, 1790, 100, 100},
     {480, 1105, 50, 50}},
    {"stretched along the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 40},
     {-100, 200},
     {1, 1},
     {-490, -920, 980, 200},
     {50, 40, 980, 200},
     {25, 20, 490, 100}},
    {"filling the canvas inside margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-10, -20},
     {-40, -100},
     {1, 1},
     {-530, -930, 1040, 1820},
     {10, 30, 1040, 1820},
     {5, 15, 520, 1120}},
    {"stretched down the left edge from a top pivot",
     {0, 0},
     {0, 1},
     {0, 1},
     {20, -50},
     {100, -200},
     {1, 1},
     {-520, -810, 100, 1720},
     {20, 150, 100, 1720},
     {10, 75, 50, 1070}},
    {"pivot at the lower left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {100, 50},
     {1, 1},
     {0, 0, 100, 50},
     {540, 960, 100, 50},
     {270, 585, 50, 25}},
    {"scaled about a top-left pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {0, 0},
     {100, 100},
     {2, 0.5f},
     {0, -50, 200, 50},
     {540, 910, 200, 50},
     {270, 560, 100, 25}},
    {"mirrored about a left pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0.5f},
     {0, 0},
     {100, 100},
     {-1, 1},
     {-100, -50, 100, 100},
     {440, 910, 100, 100},
     {220, 560, 50, 50}},
};

class RectTransformTest : public UiTestScene {
protected:
    // Built together with the fixture, after the base class and its scene, so each test body
    // starts with the canvas in place.
    SceneObject* canvas = MakeCanvas("Canvas");
};

class RectTransformLayoutTest : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayoutTest, AnchorsAndPivotPlaceTheRectangleOnEitherScreen) {
    const LayoutCase& c = GetParam();
    SceneObject* widget = canvas->CreateChild("Widget");
    RectTransform* rect = widget->AddComponent<RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;
    widget->transform().SetLocalScale(Vector3(c.scale.x, c.scale.y, 1.0f));

    ExpectRect(rect->Rect(), c.inCanvasAt1080, "in the canvas");
    ExpectRect(rect->ScreenRect(), c.screenAt1080, "1080 x 1920");
    // The same widget is read again without being rebuilt, so the layout has to follow the new
    // screen. The width sets the scale, 540 / 1080 = 0.5, which makes the canvas 1170 / 0.5 = 2340
    // units high.
    Screen::SetSize(540, 1170);
    ExpectRect(rect->ScreenRect(), c.screenAt540, "540 x 1170");
}

INSTANTIATE_TEST_SUITE_P(Widgets, RectTransformLayoutTest, ::testing::ValuesIn(LayoutCases),
                         test::CaseName<LayoutCase>);

TEST_F(RectTransformTest, AChildHangsFromItsParentAndShrinksTowardsTheParentsPivot) {
    SceneObject* panel = canvas->CreateChild("Panel");
    RectTransform* panelRect = Place(panel, {-300, 100}, {400, 200});
    // Moving the pivot moves the panel: its lower-left corner, not its centre, now sits at (-300,
    // 100), which is (240, 1060) on screen. Its top-right corner is then (640, 1260), and the 50 x
    // 50 badge starts at (590, 1210).
    panelRect->pivot = {0, 0};
    SceneObject* badge = panel->CreateChild("Badge");
    RectTransform* badgeRect = Place(badge, {0, 0}, {50, 50});
    badgeRect->anchorMin = badgeRect->anchorMax = badgeRect->pivot = {1, 1};

    ExpectRect(badgeRect->ScreenRect(), {590, 1210, 50, 50}, "in the parent's top-right corner");
    ExpectRect(badgeRect->Rect(), {350, 150, 50, 50}, "in the parent's space, from its lower-left pivot");

    // The panel shrinks towards (240, 1060) and its top-right corner comes to (440, 1160), so the
    // badge, now 25 x 25, starts at (415, 1135).
    panel->transform().SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    ExpectRect(badgeRect->ScreenRect(), {415, 1135, 25, 25}, "halfway through a pop");
    EXPECT_NEAR(badgeRect->localScale().x, 1.0f, 1e-6f) << "the badge's own scale is untouched";

    // With no width or height, the rectangle may not contain even its own centre.
    panel->transform().SetLocalScale(Vector3::Zero());
    EXPECT_FALSE(badgeRect->ScreenRect().Contains(badgeRect->ScreenRect().Center()))
        << "a panel scaled to nothing leaves its children no area to touch";
}

TEST_F(RectTransformTest, APlainObjectBetweenTwoWidgetsPassesItsParentsRectangleOnAndScalesIt) {
    SceneObject* holder = canvas->CreateChild("Holder");
    // The holder has no rectangle of its own, so the icon anchors to the canvas's right edge at
    // 540. Its centre is at 540 + 100 = 640, halved to 320 by the holder, or 860 on screen. The
    // icon is 50 wide there and starts at 835.
    holder->transform().SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    SceneObject* icon = holder->CreateChild("Icon");
    RectTransform* iconRect = Place(icon, {100, 0}, {100, 100});
    iconRect->anchorMin = {1, 0.5f};
    iconRect->anchorMax = {1, 0.5f};

    ExpectRect(iconRect->ScreenRect(), {835, 935, 50, 50}, "anchored to the canvas's right edge, half size");
}

TEST_F(RectTransformTest, SettingOneOffsetMovesOnlyThatCorner) {
    SceneObject* frame = canvas->CreateChild("Frame");
    RectTransform* rect = frame->AddComponent<RectTransform>();
    rect->StretchToParent();
    // An off-centre pivot shows up any offset code that assumes 0.5. Offsets of (10, 20) and (-30,
    // -40) make the size delta (-40, -60), and with this pivot the anchored position has to become
    // (2, -28) to hold both corners.
    rect->pivot = {0.2f, 0.8f};

    rect->SetOffsetMin({10, 20});
    ExpectRect(rect->Rect(), {-530, -940, 1070, 1900}, "lower-left moved in, upper-right kept");
    rect->SetOffsetMax({-30, -40});
    ExpectRect(rect->Rect(), {-530, -940, 1040, 1860}, "upper-right moved in, lower-left kept");
    EXPECT_TRUE(Vector2::Approximately(rect->offsetMin(), {10, 20}, 1e-4f));
    EXPECT_TRUE(Vector2::Approximately(rect->offsetMax(), {-30, -40}, 1e-4f));

    rect->SetOffsetMin(Vector2::Zero());
    rect->SetOffsetMax(Vector2::Zero());
    ExpectRect(rect->Rect(), {-540, -960, 1080, 1920}, "both offsets back to zero fill the parent again");
}

// A strip of cells slides so that one chosen cell comes to rest at its window's centre, the way a prize wheel
// stops on the winner.
TEST_F(RectTransformTest, SlidingAStripByLocalPositionBringsAChosenCellToTheParentsOrigin) {
    SceneObject* window = canvas->CreateChild("Window");
    Place(window, {0, 0}, {600, 200});
    SceneObject* strip = window->CreateChild("Strip");
    RectTransform* stripRect = Place(strip, {0, 0}, {4000, 200});
    // With the strip's pivot at its left end and the cells anchored there too, the local x of cell
    // i is simply 50 + 100 * i, or 3350 for cell 33.
    stripRect->anchorMin = stripRect->anchorMax = stripRect->pivot = {0, 0.5f};
    RectTransform* lucky = nullptr;
    for (int i = 0; i < 40; ++i) {
        RectTransform* cell =
            MakeImage(strip, "Cell", {50.0f + 100.0f * i, 0}, {100, 100})->GetComponent<RectTransform>();
        cell->anchorMin = cell->anchorMax = {0, 0.5f};
        lucky = i == 33 ? cell : lucky;
    }
    EXPECT_TRUE(Vector2::Approximately(stripRect->localPosition(), {-300, 0}, 1e-3f))
        << "anchored at the window's left edge, not at its centre";
    EXPECT_TRUE(Vector2::Approximately(lucky->localPosition(), {3350, 0}, 1e-3f));

    // A cell's place in the window is the strip's local position plus its own, so negating the
    // cell's x brings the sum to 0. Local position counts from the window's centre and anchored
    // position from its left edge, 300 further left, hence -3350 + 300 = -3050 below. The y is
    // passed back unchanged.
    stripRect->SetLocalPosition({-lucky->localPosition().x, stripRect->localPosition().y});

    EXPECT_NEAR(lucky->ScreenRect().Center().x, 540.0f, 1e-2f);
    EXPECT_NEAR(stripRect->anchoredPosition.x, -3050.0f, 1e-3f);
}

TEST_F(RectTransformTest, AWidgetOutsideAnyCanvasLaysOutAgainstTheScreenButBelongsToNoCanvas) {
    SceneObject* loose = scene.CreateObject("Loose");
    RectTransform* rect = Place(loose, {0, 0}, {100, 100});
    EXPECT_EQ(rect->RootCanvas(), nullptr);
    ExpectRect(rect->ScreenRect(), {490, 910, 100, 100}, "centred on the screen at one pixel a unit");

    SceneObject* inner = MakeCanvas("Inner", 0);
    // Moving it under another canvas turns it into a nested one, and the widget must then report
    // the outermost canvas, not the nearest.
    inner->transform().SetParent(&canvas->transform());
    SceneObject* widget = MakeImage(inner, "Widget", {0, 0}, {10, 10});
    EXPECT_EQ(widget->GetComponent<RectTransform>()->RootCanvas(), canvas->GetComponent<Canvas>())
        << "a nested canvas draws on its root canvas";
}

}  // namespace
}  // namespace rw

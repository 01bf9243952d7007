/*
 * Checks how a canvas turns the screen's size in pixels into its scale factor and its own size,
 * and what happens when a size is unusable. The tests set the screen through the static Screen and
 * then ask the canvas, which must answer for the screen as it is now. Bad sizes are reported in
 * the log, and a usable size is kept or put in their place.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Log.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::UiTestScene;

struct ScaleCase {
    int32_t width;
    int32_t height;
    Canvas::ScaleMode mode;
    float match;
    float scale;
    // The screen's size divided by the scale: 540 x 960 pixels at a scale of 0.5 make a canvas of
    // 1080 x 1920.
    Vector2 canvasSize;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the case in its messages,
// in place of raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.width << " x " << c.height << (c.mode == Canvas::ScaleMode::Fit ? " fit" : " match ") << c.match;
}

class CanvasTest : public UiTestScene {};

class CanvasScaleTest : public UiTestScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorAndCanvasSizeFollowTheScreen) {
    const ScaleCase& c = GetParam();
    Canvas* canvas = MakeCanvas("Canvas")->GetComponent<Canvas>();
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    // Set after the canvas was made and configured, so a scale worked out once at creation would
    // fail.
    Screen::SetSize(c.width, c.height);

    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-2f);
}

using Mode = Canvas::ScaleMode;
// Fit takes the smaller ratio to 1080 x 1920: a screen of 1536 x 2048 gives 1.422 and 1.067, so
// 1.067 wins and the width grows to 1440. A match of 0 follows the width and 1 the height; the
// last row's 3 is clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{1080, 1920, Mode::Fit, 0, 1.0f, {1080, 1920}},
                      ScaleCase{540, 960, Mode::Fit, 0, 0.5f, {1080, 1920}},
                      // A taller phone keeps the full width and gains height; a tablet keeps the height.
                      ScaleCase{1080, 2340, Mode::Fit, 0, 1.0f, {1080, 2340}},
                      ScaleCase{1536, 2048, Mode::Fit, 0, 2048.0f / 1920.0f, {1440, 1920}},
                      ScaleCase{1080, 2340, Mode::MatchWidthOrHeight, 0, 1.0f, {1080, 2340}},
                      ScaleCase{1080, 2340, Mode::MatchWidthOrHeight, 1, 1.21875f, {886.154f, 1920}},
                      // Halfway in log space: the geometric mean of 0.5 and 1.
                      ScaleCase{540, 1920, Mode::MatchWidthOrHeight, 0.5f, 0.707107f, {763.675f, 2715.29f}},
                      ScaleCase{1080, 2340, Mode::MatchWidthOrHeight, 3, 1.21875f, {886.154f, 1920}}));

TEST_F(CanvasTest, ABrokenReferenceResolutionIsReportedOnceAndLaysOutForThePortraitDefault) {
    test::LogCapture log;
    Canvas* canvas = MakeCanvas("Overlay")->GetComponent<Canvas>();
    // One bad side is enough to drop the whole size: the fallback replaces both sides, and 540 /
    // 1080 gives the 0.5 below.
    canvas->referenceResolution = {0, 1920};
    Screen::SetSize(540, 960);

    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-6f);
    // Asked a second time on purpose: the answer is the same, but the message must not be
    // repeated.
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-6f);
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_EQ(log.Texts(Log::Level::Error)[0],
              "Canvas 'Overlay': the reference resolution 0 x 1920 is not a positive size; laying out for 1080 x "
              "1920 instead.");
}

TEST_F(CanvasTest, AScreenWithoutAreaIsRefusedAndTheLastSizeStays) {
    test::LogCapture log;
    Screen::SetSize(720, 1280);
    // A size is taken or refused as a whole, so neither the good height here nor the good width in
    // the next call is kept on its own.
    Screen::SetSize(0, 1280);
    Screen::SetSize(720, -1);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(log.Texts(Log::Level::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "a size of 0 x 1280 pixels was refused; the screen stays 720 x 1280"));
}

}  // namespace
}  // namespace rw

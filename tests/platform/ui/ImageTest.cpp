/*
 * Checks which part of a UI image is drawn, given its type, fill and sprite proportions. A table
 * of cases feeds one parameterised test that passes the sprite size in directly. Two single tests
 * cover an image that holds its own sprite and a fill that is not a number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::UiTestScene;

struct DrawCase {
    const char* what;
    Image::Type type;
    Image::FillMethod method;
    float fill;
    bool preserveAspect;
    Vector2 spriteSize;
    // Expected result in screen pixels, with x and y at the lower-left corner. The aspect fit
    // comes before the fill: a 64 x 64 sprite fits 400 x 100 as 100 x 100, centred at x = 340 +
    // 150 = 490, and a fill of 0.5 then keeps 50 of that width.
    UiRect drawn;
};

using Type = Image::Type;
using Method = Image::FillMethod;

// The image is 400 x 100, centred on the 1080 x 1920 screen: (340, 910, 400 x 100).
const DrawCase DrawCases[] = {
    {"a simple image ignores the fill", Type::Simple, Method::Horizontal, 0.5f, false, {64, 64}, {340, 910, 400, 100}},
    {"a quarter bar from the left", Type::Filled, Method::Horizontal, 0.25f, false, {64, 64}, {340, 910, 100, 100}},
    {"half a bar from the bottom", Type::Filled, Method::Vertical, 0.5f, false, {64, 64}, {340, 910, 400, 50}},
    {"an overfull bar is full", Type::Filled, Method::Horizontal, 1.7f, false, {64, 64}, {340, 910, 400, 100}},
    {"a bar below empty is empty", Type::Filled, Method::Horizontal, -0.2f, false, {64, 64}, {340, 910, 0, 100}},
    {"a square sprite keeps its shape", Type::Simple, Method::Horizontal, 1, true, {64, 64}, {490, 910, 100, 100}},
    {"a wide sprite keeps its shape", Type::Simple, Method::Horizontal, 1, true, {800, 100}, {340, 935, 400, 50}},
    {"a sprite of unknown size stretches", Type::Simple, Method::Horizontal, 1, true, {0, 0}, {340, 910, 400, 100}},
    {"the fill applies to the fitted shape",
     Type::Filled,
     Method::Horizontal,
     0.5f,
     true,
     {64, 64},
     {490, 910, 50, 100}},
};

class ImageTest : public UiTestScene {};

class ImageDrawTest : public UiTestScene, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ImageDrawTest, TheDrawnPartFollowsFillAndAspect) {
    const DrawCase& c = GetParam();
    Image* bar = MakeImage(MakeCanvas("Canvas"), "Bar", {0, 0}, {400, 100})->GetComponent<Image>();
    bar->type = c.type;
    bar->fillMethod = c.method;
    // Some cases go outside 0 to 1: 1.7 must draw the full width of 400 and -0.2 a width of 0.
    bar->SetFillAmount(c.fill);
    bar->preserveAspect = c.preserveAspect;

    const UiRect drawn = bar->DrawnScreenRect(c.spriteSize);
    EXPECT_TRUE(UiRect::Approximately(drawn, c.drawn))
        << c.what << ": got " << drawn.x << ", " << drawn.y << ", " << drawn.width << " x " << drawn.height;
}

INSTANTIATE_TEST_SUITE_P(Bars, ImageDrawTest, ::testing::ValuesIn(DrawCases), test::CaseName<DrawCase>);

TEST_F(ImageTest, AnImageFitsItsOwnSpritesProportions) {
    Image* icon = MakeImage(MakeCanvas("Canvas"), "VehicleIcon", {0, 0}, {400, 100})->GetComponent<Image>();
    icon->preserveAspect = true;
    EXPECT_TRUE(UiRect::Approximately(icon->DrawnScreenRect(), {340, 910, 400, 100})) << "no sprite, nothing to fit";

    auto sprite = std::make_shared<Sprite>();
    // 800 x 100 goes into 400 x 100 at scale 0.5, so the icon is 50 high and starts at 910 + 25 =
    // 935.
    sprite->rect = {0, 0, 800, 100};
    icon->sprite = AssetRef<Sprite>(sprite);
    EXPECT_TRUE(UiRect::Approximately(icon->DrawnScreenRect(), {340, 935, 400, 50}));
}

TEST_F(ImageTest, AFillThatIsNotANumberIsReportedAndReadsAsEmpty) {
    // Capturing has to start before the fill is set, or the error would be missed.
    test::LogCapture log;
    Image* bar = MakeImage(MakeCanvas("Canvas"), "SpeedBar", {0, 0}, {400, 100})->GetComponent<Image>();
    bar->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    // NaN compares unequal to everything, itself included, so this holds only if a real 0 is read
    // back.
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // Comparing the whole list also proves that the error is logged once and names the object.
    EXPECT_EQ(log.Texts(Log::Level::Error),
              std::vector<std::string>{"Image 'SpeedBar': a fill amount that is not a number was read as 0."});
}

}  // namespace
}  // namespace rw

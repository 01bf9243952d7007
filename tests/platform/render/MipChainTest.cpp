#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MipChain.h"

namespace rw {

namespace {

// A picture whose pixels all carry the same value in every channel, row by row.
MipLevel Grey(int32_t width, int32_t height, const std::vector<uint8_t>& values) {
    MipLevel level{width, height, {}};
    for (const uint8_t value : values) {
        level.pixels.insert(level.pixels.end(), {value, value, value, value});
    }
    return level;
}

std::vector<uint8_t> FirstChannel(const MipLevel& level) {
    std::vector<uint8_t> values;
    for (size_t i = 0; i < level.pixels.size(); i += 4) {
        values.push_back(level.pixels[i]);
    }
    return values;
}

struct DownCase {
    const char* name;
    MipLevel in;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> out;
};

class MipChainDownTest : public testing::TestWithParam<DownCase> {};

TEST_P(MipChainDownTest, AveragesTheAreaEachPixelCovers) {
    const DownCase& c = GetParam();
    const MipLevel next = MipChain::Next(c.in);
    EXPECT_EQ(next.width, c.width);
    EXPECT_EQ(next.height, c.height);
    EXPECT_EQ(FirstChannel(next), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MipChainDownTest,
    testing::Values(
        // Quadrants of 0/100, 40/40, 255/255 and 10/11: each output pixel is its own 2 x 2 block, rounded.
        DownCase{"EvenSquare",
                 Grey(4, 4, {0, 100, 40, 40, 100, 0, 40, 40, 255, 255, 10, 11, 255, 255, 11, 10}),
                 2,
                 2,
                 {50, 40, 255, 11}},
        // The odd last column must count: a white edge on a black picture still greys the smaller level.
        DownCase{"OddRowKeepsItsLastPixel", Grey(3, 1, {0, 0, 255}), 1, 1, {85}},
        DownCase{"OddSquareOverlapsTheMiddle", Grey(3, 3, {0, 0, 0, 0, 90, 0, 0, 0, 0}), 1, 1, {10}},
        // A strip one pixel high keeps that height while its width halves.
        DownCase{"OneRowStrip", Grey(4, 1, {0, 20, 200, 255}), 2, 1, {10, 228}},
        DownCase{"OneColumnStrip", Grey(1, 2, {30, 60}), 1, 1, {45}}),
    [](const testing::TestParamInfo<DownCase>& info) { return std::string(info.param.name); });

TEST(MipChainTest, ChannelsAreAveragedApart) {
    // Premultiplied red over clear: the colour fades with the coverage, never bleeds into the other channels.
    const MipLevel in{2, 1, {200, 0, 0, 200, 0, 0, 0, 0}};
    EXPECT_EQ(MipChain::Next(in).pixels, (std::vector<uint8_t>{100, 0, 0, 100}));
}

TEST(MipChainTest, ASinglePixelHasNoLevelBelowIt) {
    const MipLevel next = MipChain::Next(Grey(1, 1, {7}));
    EXPECT_EQ(next.width, 0);
    EXPECT_TRUE(next.pixels.empty());
}

TEST(MipChainTest, ChainEndsAtOnePixelOnTheLongerSide) {
    struct Case {
        int32_t width;
        int32_t height;
        int32_t levels;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{168, 184, 8}, Case{256, 72, 9}, Case{512, 512, 10}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(MipChain::LevelCount(c.width, c.height), c.levels);
        // Walking the chain reaches 1 x 1 after exactly that many levels.
        MipLevel level = Grey(c.width, c.height, std::vector<uint8_t>(static_cast<size_t>(c.width * c.height), 9));
        int32_t walked = 1;
        while (level.width > 1 || level.height > 1) {
            level = MipChain::Next(level);
            ++walked;
        }
        EXPECT_EQ(walked, c.levels);
        EXPECT_EQ(FirstChannel(level), std::vector<uint8_t>{9});
    }
}

}  // namespace

}  // namespace rw

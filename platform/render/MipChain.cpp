/*
 * Each call to Next box-filters one RGBA8 level into the one below it, so a caller builds a chain
 * by feeding each result back in until an empty level comes out. Span decides which source rows
 * and columns an output pixel averages. LevelCount gives the length of the same chain from the
 * size alone.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace rw {

namespace {

// The source cells [first, end) that output cell `index` of `outSize` covers on a side of `inSize`.
void Span(int32_t index, int32_t inSize, int32_t outSize, int32_t& first, int32_t& end) {
    // The start rounds down and the end rounds up, so neighbours share a cell when the side is
    // odd: 5 cells into 2 give [0, 3) and [2, 5), with cell 2 counted in both.
    first = index * inSize / outSize;
    end = std::max(((index + 1) * inSize + outSize - 1) / outSize, first + 1);
}

}  // namespace

MipLevel MipChain::Next(const MipLevel& level) {
    MipLevel next;
    if (level.width <= 1 && level.height <= 1) {
        return next;
    }
    next.width = std::max(level.width / 2, 1);
    next.height = std::max(level.height / 2, 1);
    next.pixels.resize(static_cast<size_t>(next.width) * static_cast<size_t>(next.height) * 4u);
    const auto at = [](const MipLevel& image, int32_t x, int32_t y) {
        return (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4u;
    };
    for (int32_t y = 0; y < next.height; ++y) {
        int32_t y0 = 0;
        int32_t y1 = 0;
        Span(y, level.height, next.height, y0, y1);
        for (int32_t x = 0; x < next.width; ++x) {
            int32_t x0 = 0;
            int32_t x1 = 0;
            Span(x, level.width, next.width, x0, x1);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int32_t sy = y0; sy < y1; ++sy) {
                for (int32_t sx = x0; sx < x1; ++sx) {
                    const uint8_t* in = level.pixels.data() + at(level, sx, sy);
                    for (int32_t c = 0; c < 4; ++c) {
                        sum[c] += in[c];
                    }
                }
            }
            const auto count = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
            uint8_t* out = next.pixels.data() + at(next, x, y);
            for (int32_t c = 0; c < 4; ++c) {
                // Adding half the count rounds to nearest instead of down: a sum of 7 over 4
                // pixels gives 9 / 4 = 2, not 1.
                out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return next;
}

// The longer side decides, as Next holds the shorter one at 1: 5 x 2 goes to 2 x 1 and 1 x 1,
// three levels.
int32_t MipChain::LevelCount(int32_t width, int32_t height) {
    int32_t count = 1;
    for (int32_t side = std::max(width, height); side > 1; side /= 2) {
        ++count;
    }
    return count;
}

}  // namespace rw

#pragma once

#include <cstdint>
#include <vector>

namespace rw {

// The smaller pictures of a texture's mipmap chain, made on the CPU. A CPU rasterizer builds each chain on the
// GPU side with a shader of its own, compiled for every new size and format it meets: tens of milliseconds a
// sprite at the start, where averaging the pixels here takes a fraction of one.
struct MipLevel {
    int32_t width = 0;
    int32_t height = 0;
    // RGBA8, premultiplied, width * height * 4 bytes, in the order GL uploads them.
    std::vector<uint8_t> pixels;
};

class MipChain {
public:
    // The level below `level`: each side halved (rounded down, at least 1 pixel), each pixel the rounded mean of
    // the source pixels its area covers, so an odd last row or column is never dropped. Empty (0 x 0) when
    // `level` is already 1 x 1.
    static MipLevel Next(const MipLevel& level);
    // How many levels a full chain of a width x height picture has, itself included.
    static int32_t LevelCount(int32_t width, int32_t height);
};

}  // namespace rw

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"

namespace rw {

class AssetSource;

// An image loaded from a PNG file: RGBA pixels, 8 bits a channel, rows from the top of the image down.
class Texture : public Asset {
public:
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;

    std::string KindName() const override { return "Texture"; }
    // x from the left, y from the top; clear outside the image.
    Color GetPixel(int32_t x, int32_t y) const;

    // The widest and tallest image a file may hold; a larger one is refused before it is decoded.
    static constexpr int32_t MaxSide = 4096;

    static std::shared_ptr<Asset> LoadAsset(AssetSource& source);
};

}  // namespace rw

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"

namespace rw {

class AssetSource;

// An image loaded from a PNG file: RGBA pixels, 8 bits a channel, rows from the top of the image down.
//
// Loading reads the file and its size only; the pixels are decoded the first time anything asks for them. Most of
// the game's pictures are never drawn in a run (a headless one draws none, a window only what its screens show),
// and decoding them all took most of the start and tens of megabytes.
class Texture : public Asset {
public:
    int32_t width = 0;
    int32_t height = 0;

    // Decoded on first use; empty, with one error in the log naming the file, when the file's image data is broken.
    const std::vector<uint8_t>& pixels() const;
    // An image made in code.
    void SetPixels(std::vector<uint8_t> pixels);
    // Whether the pixels have been decoded (or set) yet.
    bool decoded() const { return _encoded.empty(); }

    std::string KindName() const override { return "Texture"; }
    // x from the left, y from the top; clear outside the image.
    Color GetPixel(int32_t x, int32_t y) const;

    // The widest and tallest image a file may hold; a larger one is refused before it is decoded.
    static constexpr int32_t MaxSide = 4096;

    static std::shared_ptr<Asset> LoadAsset(AssetSource& source);

private:
    void Decode() const;

    // The file's bytes until they are decoded into `_pixels`.
    mutable std::vector<uint8_t> _encoded;
    mutable std::vector<uint8_t> _pixels;
    std::string _file;
};

}  // namespace rw

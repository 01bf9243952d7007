#include "platform/assets/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <string>

#include "platform/assets/AssetSource.h"
#include "platform/core/Log.h"

namespace rw {

namespace {

uint32_t BigEndian32(const uint8_t* at) {
    return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
           (static_cast<uint32_t>(at[2]) << 8) | static_cast<uint32_t>(at[3]);
}

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The decoder reads a dozen formats, some of them carelessly (a few bytes of PNM header send it reading past the
// end); the game's images are PNG and only PNG is given to it.
bool IsPng(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= sizeof PngSignature &&
           std::equal(PngSignature, PngSignature + sizeof PngSignature, bytes.begin());
}

// Every chunk of a PNG fits in the file. The decoder believes a chunk's length before it reads the chunk, and makes
// room for it: a file of a hundred bytes could have it ask for gigabytes.
bool PngChunksFit(const std::vector<uint8_t>& bytes, std::string& why) {
    size_t at = sizeof PngSignature;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(bytes.data() + at);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if (length > bytes.size() - at - 12) {
            why = "its " + type + " chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                  " bytes, more than the file holds";
            return false;
        }
        if (type == "IEND") {
            return true;
        }
        at += 12 + length;
    }
    return true;
}

std::string StbReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown";
}

}  // namespace

const std::vector<uint8_t>& Texture::pixels() const {
    if (!_encoded.empty()) {
        Decode();
    }
    return _pixels;
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    _encoded.clear();
    _pixels = std::move(pixels);
}

Color Texture::GetPixel(int32_t x, int32_t y) const {
    const std::vector<uint8_t>& rgba = pixels();
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) {
        return Color::Clear();
    }
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f);
}

void Texture::Decode() const {
    int decodedWidth = 0;
    int decodedHeight = 0;
    int channelsInFile = 0;
    stbi_uc* decoded = stbi_load_from_memory(_encoded.data(), static_cast<int>(_encoded.size()), &decodedWidth,
                                             &decodedHeight, &channelsInFile, 4);
    std::vector<uint8_t>().swap(_encoded);
    if (decoded == nullptr || decodedWidth != width || decodedHeight != height) {
        Log::Error("The image '" + _file + "' cannot be decoded (" + StbReason() + "); it is drawn blank.");
        stbi_image_free(decoded);
        return;
    }
    _pixels.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
}

std::shared_ptr<Asset> Texture::LoadAsset(AssetSource& source) {
    std::optional<std::vector<uint8_t>> bytes = source.ReadBytes();
    if (!bytes) {
        return nullptr;
    }
    if (!IsPng(*bytes)) {
        source.Fail("not an image that can be read (it is no PNG file: it does not begin as one)");
        return nullptr;
    }
    std::string why;
    if (!PngChunksFit(*bytes, why)) {
        source.Fail("not an image that can be read (" + why + ")");
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    if (stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channelsInFile) == 0 ||
        width <= 0 || height <= 0) {
        source.Fail("not an image that can be read (" + StbReason() + ")");
        return nullptr;
    }
    // A header may claim any size at all; the pixels are only made room for once it is known to be sensible.
    if (width > MaxSide || height > MaxSide) {
        source.Fail("an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                    std::to_string(MaxSide) + " on a side, the most an image may have");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->_encoded = std::move(*bytes);
    texture->_file = source.file().string();
    return texture;
}

}  // namespace rw

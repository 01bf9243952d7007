/*
 * Gives each texture a GL name, uploading its picture on first request and again when its pixel
 * address or size has changed. Get sends a missing or unusable texture to the shared white one, so
 * the caller receives a name to bind in each case. Upload flips and premultiplies the picture,
 * then builds the mipmaps level by level on the CPU. Uploading changes the 2D texture bound to the
 * active unit, so callers bind what they need after Get.
 */
#include "platform/render/GpuTextureCache.h"

#include <vector>

#include "platform/assets/Texture.h"
#include "platform/render/Gl.h"
#include "platform/render/MipChain.h"

namespace rw {

namespace {

// Four bytes a pixel: 4 x 2 needs exactly 32. The signs are tested first, as a negative size would
// turn into a huge one in the cast.
bool Usable(const Texture& texture) {
    return texture.width > 0 && texture.height > 0 &&
           texture.pixels().size() == static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4u;
}

}  // namespace

// Needs the GL context current, unless Abandon has emptied the cache.
GpuTextureCache::~GpuTextureCache() {
    for (auto& [key, entry] : _entries) {
        glDeleteTextures(1, &entry.id);
    }
    if (_white != 0) {
        glDeleteTextures(1, &_white);
    }
}

uint32_t GpuTextureCache::White() {
    if (_white == 0) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &_white);
        glBindTexture(GL_TEXTURE_2D, _white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Complete without mipmaps even under a sampler that asks for them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    return _white;
}

uint32_t GpuTextureCache::Get(const Texture* texture) {
    if (texture == nullptr || !Usable(*texture)) {
        return White();
    }
    auto found = _entries.find(texture);
    // Pixels rewritten in place, at the same address and size, are not noticed and the old upload
    // stays in use.
    if (found != _entries.end() && (found->second.pixels != texture->pixels().data() ||
                                    found->second.width != texture->width || found->second.height != texture->height)) {
        glDeleteTextures(1, &found->second.id);
        _entries.erase(found);
        found = _entries.end();
    }
    if (found == _entries.end()) {
        found =
            _entries
                .emplace(texture, Entry{Upload(*texture), texture->pixels().data(), texture->width, texture->height})
                .first;
    }
    return found->second.id;
}

uint32_t GpuTextureCache::Upload(const Texture& texture) {
    // Texture rows run from the top of the picture; GL's first row is v = 0, the bottom, as sprites and meshes
    // address it. Colours are premultiplied so that filtering never pulls a transparent pixel's colour in.
    const size_t row = static_cast<size_t>(texture.width) * 4u;
    MipLevel level{texture.width, texture.height, std::vector<uint8_t>(texture.pixels().size())};
    for (int32_t y = 0; y < texture.height; ++y) {
        // The flip: in a picture 4 rows high, output row 0 reads input row 3.
        const uint8_t* in = texture.pixels().data() + static_cast<size_t>(texture.height - 1 - y) * row;
        uint8_t* out = level.pixels.data() + static_cast<size_t>(y) * row;
        for (size_t x = 0; x < row; x += 4) {
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives 25727 / 255 =
            // 100. Alpha 255 leaves a colour unchanged and alpha 0 makes it 0.
            const uint32_t alpha = in[x + 3];
            out[x] = static_cast<uint8_t>((in[x] * alpha + 127) / 255);
            out[x + 1] = static_cast<uint8_t>((in[x + 1] * alpha + 127) / 255);
            out[x + 2] = static_cast<uint8_t>((in[x + 2] * alpha + 127) / 255);
            out[x + 3] = static_cast<uint8_t>(alpha);
        }
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The rows are packed without padding. This is state of the context, not of the texture, so it
    // stays set after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int32_t levels = MipChain::LevelCount(texture.width, texture.height);
    // Names the last level uploaded, so that GL does not wait for further ones and treat the
    // texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    for (int32_t index = 0; index < levels; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.pixels.data());
        if (index + 1 < levels) {
            // Each level is made from the one before, already premultiplied, so transparent pixels
            // add no colour to the smaller ones.
            level = MipChain::Next(level);
        }
    }
    return id;
}

void GpuTextureCache::Abandon() {
    _entries.clear();
    // Zero makes White create a new texture in the next context and leaves the destructor nothing
    // to delete.
    _white = 0;
}

}  // namespace rw

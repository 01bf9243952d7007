#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace rw {

class Texture;

// The GPU copies of the textures in use, uploaded once, when first drawn, with mipmaps and premultiplied alpha (so
// filtered edges of UI sprites stay clean), plus a one-pixel white texture for surfaces without one.
class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The white texture for a missing or empty one. Textures are assets the database keeps for the whole run;
    // a different picture found at a known address is uploaded afresh.
    uint32_t Get(const Texture* texture);
    uint32_t White();
    // Forgets every copy without deleting it, once the GL context has gone.
    void Abandon();

private:
    struct Entry {
        uint32_t id = 0;
        const void* pixels = nullptr;
        int32_t width = 0;
        int32_t height = 0;
    };

    static uint32_t Upload(const Texture& texture);

    std::unordered_map<const Texture*, Entry> _entries;
    uint32_t _white = 0;
};

}  // namespace rw

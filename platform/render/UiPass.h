#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/render/ShaderProgram.h"

namespace rw {

class GlyphAtlas;
class GpuTextureCache;
class ModelView;
class ProgramCache;
class UiDrawList;

// Draws a UI draw list over the world: one streamed vertex buffer, one draw call per batch, premultiplied alpha.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // With a cache, its program comes from and goes to it.
    bool Create(int32_t atlasSize, std::string& error, const ProgramCache* cache = nullptr);
    // The texture holding a model view's picture this frame; 0 shows nothing there.
    using ViewTextures = std::function<uint32_t(const ModelView&)>;

    // `screen` is the size the UI was laid out for (Screen::Size()), stretched over the whole back buffer.
    void Draw(const UiDrawList& list, GlyphAtlas& atlas, GpuTextureCache& textures, const ViewTextures& views,
              const Vector2& screen);
    void Abandon();

private:
    void UploadAtlas(GlyphAtlas& atlas);

    std::unique_ptr<ShaderProgram> _program;
    uint32_t _vertexArray = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    size_t _vertexCapacity = 0;
    size_t _indexCapacity = 0;
    uint32_t _atlasTexture = 0;
    // The side the atlas texture was made with; the atlas grows when it fills up.
    int32_t _atlasSize = 0;
    uint32_t _spriteSampler = 0;
};

}  // namespace rw

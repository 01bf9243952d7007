/*
 * Streams a UI draw list into GL buffers and issues an indexed draw for each batch, in list order.
 * Create must have succeeded before Draw, and both need the GL context current. Draw brings the
 * atlas texture up to date first, because the glyph batches sample it. A GL name of 0 means there
 * is nothing to delete, which links Create, Abandon and the destructor.
 */
#include "platform/render/UiPass.h"

#include <algorithm>

#include "platform/render/Gl.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/UiDrawList.h"

namespace rw {

UiPass::~UiPass() {
    // Create makes the vertex array and both buffers together, so one test covers all three.
    if (_vertexArray != 0) {
        glDeleteVertexArrays(1, &_vertexArray);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
    }
    if (_atlasTexture != 0) {
        glDeleteTextures(1, &_atlasTexture);
    }
    if (_spriteSampler != 0) {
        glDeleteSamplers(1, &_spriteSampler);
    }
}

bool UiPass::Create(int32_t atlasSize, std::string& error, const ProgramCache* cache) {
    // The program is built before any buffer or texture, so a failure here leaves those names at
    // 0.
    _program = ShaderProgram::Build("UI", ShaderSources::UiVertex, ShaderSources::UiFragment, error, cache);
    if (!_program) {
        return false;
    }
    _program->Use();
    // Uniform values stay with the program, so texture unit 0 is set once here and not in Draw.
    glUniform1i(_program->Uniform("u_texture"), 0);
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array remembers this binding, so it must be made while that array is bound; Draw
    // relies on it to reach the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0. The four bytes are those packed by
    // UiDrawList::PackColor.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &_atlasTexture);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    // One byte of coverage per pixel. The contents are undefined until UploadAtlas fills rows in.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize, atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    _atlasSize = atlasSize;
    // Glyphs are drawn at the size they were rasterised at; no mipmaps, and clamped so edges never wrap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // A bound sampler object overrides the texture's own filter and wrap settings. The mipmap
    // filter here needs sprite textures that have mipmaps.
    glGenSamplers(1, &_spriteSampler);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Forgets the GL names without deleting them, for a context that is already gone. The destructor
// then makes no delete calls for them.
void UiPass::Abandon() {
    if (_program) {
        _program->Abandon();
    }
    _vertexArray = 0;
    _vertexBuffer = 0;
    _indexBuffer = 0;
    _atlasTexture = 0;
    _spriteSampler = 0;
}

void UiPass::UploadAtlas(GlyphAtlas& atlas) {
    int32_t first = 0;
    int32_t end = 0;
    // Takes the changed rows as a range that excludes end. When nothing changed, the texture is
    // left alone.
    if (!atlas.TakeChangedRows(first, end)) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    if (atlas.size() != _atlasSize) {
        // Left undefined: the rows glyphs go into are filled below and no other row is ever sampled.
        _atlasSize = atlas.size();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlasSize, _atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    }
    // Rows are tightly packed single bytes; the default alignment of 4 would skew any atlas whose
    // side is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the source offset is first times the side: row 10 of a 512 atlas
    // starts at byte 5120.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.size(), end - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels() + static_cast<size_t>(first) * static_cast<size_t>(atlas.size()));
}

void UiPass::Draw(const UiDrawList& list, GlyphAtlas& atlas, GpuTextureCache& textures, const ViewTextures& views,
                  const Vector2& screen) {
    // Runs even when the list is empty, so changed rows are not left waiting for a frame with UI.
    UploadAtlas(atlas);
    if (list.batches().empty()) {
        return;
    }
    glBindVertexArray(_vertexArray);
    // Orphaning the buffers each frame lets the driver hand over fresh memory instead of waiting on the GPU.
    const size_t vertexBytes = list.vertices().size() * sizeof(UiVertex);
    const size_t indexBytes = list.indices().size() * sizeof(uint32_t);
    // The capacities only grow, so after a large frame the storage is requested at a steady size
    // and smaller frames fill just its beginning.
    _vertexCapacity = std::max(_vertexCapacity, vertexBytes);
    _indexCapacity = std::max(_indexCapacity, indexBytes);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices().data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.indices().data());

    // List order alone decides what covers what. Depth testing and culling are still off when this
    // method returns, so a later pass that needs them must enable them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source is added unscaled because its colour already contains its alpha: (0.5, 0, 0, 0.5)
    // over white gives (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program->Use();
    glUniform2f(_program->Uniform("u_screen"), screen.x, screen.y);
    const int32_t coverage = _program->Uniform("u_coverage");
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawList::Batch& batch : list.batches()) {
        const bool glyphs = batch.kind == UiDrawList::TextureKind::Glyphs;
        const bool view = batch.kind == UiDrawList::TextureKind::View;
        // White and View batches carry a null texture; for a View the result is replaced just
        // below.
        uint32_t texture = glyphs ? _atlasTexture : textures.Get(batch.texture);
        if (view) {
            // Calling an empty std::function would throw, so a missing callback counts as no
            // picture and the batch is skipped.
            texture = batch.view != nullptr && views ? views(*batch.view) : 0;
            if (texture == 0) {
                continue;
            }
        }
        // The atlas has only a red channel, so the shader must be told which batches read from it.
        glUniform1i(coverage, glyphs ? 1 : 0);
        // Glyphs and view pictures have no mipmaps: they sample with their own linear filtering.
        glBindSampler(0, glyphs || view ? 0 : _spriteSampler);
        glBindTexture(GL_TEXTURE_2D, texture);
        // GL expects a byte offset into the index buffer, while firstIndex counts indices: 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    }
    // A sampler left on unit 0 would override the filtering of textures that later passes bind
    // there.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace rw

#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectLayout.h"

namespace rw {

class Graphic;
class Image;
class Label;
class ModelView;
class Scene;
class SceneObject;
class Texture;

// One corner of a UI quad: screen pixels (origin bottom left), texture coordinates, and a premultiplied RGBA8
// colour (red in the lowest byte).
struct UiVertex {
    float x;
    float y;
    float u;
    float v;
    uint32_t color;
};

// Everything the UI pass draws for one frame, worked out on the CPU: canvases bottom first, and within a canvas
// every shown graphic in hierarchy order (a parent under its children, earlier siblings under later ones), tinted
// by its colour and its button's look and faded by its canvas groups. Consecutive quads that sample the same
// texture share a batch. An image turned about Z (a tilting pointer) is drawn turned round its pivot by its own
// rotation; the rotations of the objects above it do not carry down. A model view is one quad of its own batch,
// whose picture the renderer draws before the UI pass. The buffers are kept between frames, so building again allocates
// nothing once they have grown (and text is laid out again only when a label changes).
class UiDrawList {
public:
    enum class TextureKind : int32_t { White = 0, Sprite = 1, Glyphs = 2, View = 3 };

    struct Batch {
        TextureKind kind = TextureKind::White;
        // The sprite's texture for TextureKind::Sprite.
        const Texture* texture = nullptr;
        // The model view whose picture TextureKind::View shows.
        const ModelView* view = nullptr;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // What was drawn for one graphic (tests and diagnostics): its final alpha and its vertices.
    struct DrawnGraphic {
        const Graphic* graphic = nullptr;
        float alpha = 0.0f;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    // A model view that shows this frame and where: screen pixels of the UI's layout, origin bottom left.
    struct DrawnView {
        const ModelView* view = nullptr;
        UiRect rect;
    };

    // Labels need `glyphs`; without it they are left out.
    void Build(const Scene& scene, GlyphSource* glyphs);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<Batch>& batches() const { return _batches; }
    const std::vector<DrawnGraphic>& graphics() const { return _graphics; }
    const std::vector<DrawnView>& views() const { return _views; }

    static uint32_t PackColor(const Color& premultiplied);

private:
    struct LabelCache {
        std::string text;
        float fontSize = 0.0f;
        bool bold = false;
        bool richText = false;
        Color color;
        int32_t alignment = 0;
        Vector2 box;
        float pixelsPerUnit = 0.0f;
        uint64_t generation = 0;
        uint64_t lastUsed = 0;
        std::vector<TextLayout::Quad> quads;
    };

    void CollectTints(const SceneObject& object);
    Color TintOf(const Graphic& graphic) const;
    void Walk(const SceneObject& object, const RectLayout& layout, const CanvasGroup::Effect& effect);
    void AddImage(const Image& image, const RectLayout& layout, float groupAlpha);
    void AddLabel(const Label& label, const RectLayout& layout, float groupAlpha);
    void AddModelView(const ModelView& view, const RectLayout& layout, float groupAlpha);
    // Turns the vertices from `firstVertex` on by `degrees` (counter-clockwise on the screen) round `pivot`.
    void Turn(uint32_t firstVertex, const Vector2& pivot, float degrees);
    const std::vector<TextLayout::Quad>& LaidOut(const Label& label, const Vector2& box);
    void AddQuad(const UiRect& rect, const Vector2& uvMin, const Vector2& uvMax, uint32_t color, TextureKind kind,
                 const Texture* texture, const ModelView* view = nullptr);
    void ForgetUnusedLabels();

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    std::vector<DrawnGraphic> _graphics;
    std::vector<DrawnView> _views;
    std::vector<std::pair<const Graphic*, Color>> _tints;
    std::unordered_map<const Label*, LabelCache> _labels;
    TextLayout _layout;
    std::vector<TextRun> _runs;
    GlyphSource* _glyphs = nullptr;
    float _pixelsPerUnit = 1.0f;
    uint64_t _builds = 0;
};

}  // namespace rw

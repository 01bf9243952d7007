/*
 * Turns the canvases of a scene into the vertex, index and batch arrays of one frame. Build
 * gathers button tints from the canvases first, then walks their objects depth first, and the
 * images, labels and model views met on the way append quads through AddQuad. The order of
 * appending is the order of painting, so quads must not be reordered later. Laid-out text is kept
 * per label between builds, while the output arrays start empty each time. Build also sets the
 * glyph source and the current canvas scale that the methods below it read, so they depend on
 * being reached through it.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/Scene.h"
#include "platform/render/NineSlice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/UiParts.h"

namespace rw {

namespace {

// Sprites are designed for this many pixels per canvas unit; a sprite of 200 pixels per unit shows its slices at
// half their pixel size.
constexpr float ReferencePixelsPerUnit = 100.0f;
// Labels no frame has drawn for this many builds are dropped from the layout cache.
constexpr uint64_t LabelCacheFrames = 120;

// Clamping comes first so that a colour above 1 saturates at 255 instead of wrapping in the cast.
// The result is rounded to nearest: 0.5 gives 127.5, which becomes 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

// The alpha is passed separately because callers have already folded the group fade into it;
// color.a is ignored. Full red at alpha 0.5 becomes (0.5, 0, 0, 0.5).
Color Premultiplied(const Color& color, float alpha) {
    const float a = Mathf::Clamp01(alpha);
    return {color.r * a, color.g * a, color.b * a, a};
}

// Requires exactly four bytes per pixel, so a 2 by 3 texture must hold 24. The sizes are widened
// before multiplying so that large textures do not overflow 32 bits.
bool UsableTexture(const Texture* texture) {
    return texture != nullptr && texture->width > 0 && texture->height > 0 &&
           texture->pixels().size() == static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4u;
}

bool HasBorder(const SpriteBorder& border) {
    return border.left > 0.0f || border.bottom > 0.0f || border.right > 0.0f || border.top > 0.0f;
}

}  // namespace

// Opaque red packs to 0xFF0000FF. On a little-endian machine the bytes then lie in memory as r, g,
// b, a, the order in which UiPass reads the attribute.
uint32_t UiDrawList::PackColor(const Color& premultiplied) {
    return static_cast<uint32_t>(ToByte(premultiplied.r)) | (static_cast<uint32_t>(ToByte(premultiplied.g)) << 8) |
           (static_cast<uint32_t>(ToByte(premultiplied.b)) << 16) |
           (static_cast<uint32_t>(ToByte(premultiplied.a)) << 24);
}

// Without a canvas registry the arrays stay empty, which UiPass takes as nothing to draw.
void UiDrawList::Build(const Scene& scene, GlyphSource* glyphs) {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _graphics.clear();
    _views.clear();
    _tints.clear();
    _glyphs = glyphs;
    // Counted before any label is looked up, because LaidOut stamps cache entries with this
    // number.
    ++_builds;
    const CanvasRegistry* registry = scene.FindSystem<CanvasRegistry>();
    if (registry == nullptr) {
        return;
    }
    const std::vector<Canvas*> order = registry->DrawOrder();
    // Tints need a full pass of their own: a button may target a graphic that is drawn before the
    // button is reached, even one on another canvas.
    for (const Canvas* canvas : order) {
        CollectTints(canvas->gameObject());
    }
    for (const Canvas* canvas : order) {
        const SceneObject& root = canvas->gameObject();
        // Must be set before the walk, since label layout and caching use the scale of the canvas
        // being walked.
        _pixelsPerUnit = canvas->ScaleFactor();
        Walk(root, RectLayout::ForRootCanvas(*canvas), CanvasGroup::EffectOn(root));
    }
    // Sweeping only on every 120th build keeps the cost low. An entry therefore outlives its last
    // use by 121 to 240 builds, depending on where in the cycle that use fell.
    if (_builds % LabelCacheFrames == 0) {
        ForgetUnusedLabels();
    }
}

void UiDrawList::CollectTints(const SceneObject& object) {
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        // An exact type match, so a class derived from Button is passed over. It also makes the
        // static_cast below valid.
        if (typeid(component) != typeid(Button)) {
            continue;
        }
        const auto& button = static_cast<const Button&>(*owned);
        // A switched-off button has no look of its own: its graphic shows as it is.
        if (const Graphic* target = button.targetGraphic.Get(); target != nullptr && button.isActiveAndEnabled()) {
            // Two buttons may target the same graphic; both entries are kept and TintOf multiplies
            // them.
            _tints.emplace_back(target, button.TintColor());
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.Child(i);
        if (child.activeSelf()) {
            CollectTints(child);
        }
    }
}

// White is the neutral factor, so a graphic that no button targets keeps its own colour.
Color UiDrawList::TintOf(const Graphic& graphic) const {
    Color tint = Color::White();
    for (const auto& [target, color] : _tints) {
        if (target == &graphic) {
            tint = tint * color;
        }
    }
    return tint;
}

// Appends an object's own graphics before going into its children, which puts the children on top.
// A collapsed layout drops the object and everything beneath it.
void UiDrawList::Walk(const SceneObject& object, const RectLayout& layout, const CanvasGroup::Effect& effect) {
    if (layout.Collapsed()) {
        return;
    }
    for (const auto& owned : object.Components()) {
        const Component* component = owned.get();
        const std::type_info& type = typeid(*component);
        if (type != typeid(Image) && type != typeid(Label) && type != typeid(ModelView)) {
            continue;
        }
        // A disabled component hides only itself; the children are still walked below.
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (type == typeid(Image)) {
            AddImage(static_cast<const Image&>(*component), layout, effect.alpha);
        } else if (type == typeid(Label)) {
            AddLabel(static_cast<const Label&>(*component), layout, effect.alpha);
        } else {
            AddModelView(static_cast<const ModelView&>(*component), layout, effect.alpha);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.Child(i);
        // Checking the child's own flag is enough, because the walk does not descend through an
        // inactive child.
        if (!child.activeSelf()) {
            continue;
        }
        const UiParts parts(child);
        // Switching off a nested canvas removes its whole subtree, not just its own graphics.
        if (parts.disabledCanvas) {
            continue;
        }
        const CanvasGroup::Effect childEffect = parts.hasGroup ? CanvasGroup::ApplyGroupsOf(child, effect) : effect;
        Walk(child, layout.Child(child, parts.rectTransform), childEffect);
    }
}

// Emits one quad for a plain or filled image and up to nine for a sliced one, all in one packed
// colour, then turns them together and records them.
void UiDrawList::AddImage(const Image& image, const RectLayout& layout, float groupAlpha) {
    const Color color = image.color * TintOf(image);
    const float alpha = color.a * groupAlpha;
    // Written as a negation so that a NaN alpha is rejected as well.
    if (!(alpha > 0.0f)) {
        return;
    }
    const Sprite* sprite = image.sprite.Get();
    const Texture* texture = sprite != nullptr ? sprite->texture.Get() : nullptr;
    if (!UsableTexture(texture)) {
        // A sprite whose picture is missing still shows where it belongs, as its plain colour.
        texture = nullptr;
    }
    UiRect rect = layout.ScreenRect();
    if (image.preserveAspect && sprite != nullptr) {
        const RectTransform* rectTransform = image.rectTransform();
        rect = Image::FitAspect(rect, Vector2(sprite->rect.width, sprite->rect.height),
                                rectTransform != nullptr ? rectTransform->pivot : Vector2(0.5f, 0.5f));
    }
    Vector2 uvMin = texture != nullptr ? sprite->uvMin() : Vector2::Zero();
    Vector2 uvMax = texture != nullptr ? sprite->uvMax() : Vector2::One();
    const uint32_t packed = PackColor(Premultiplied(color, alpha));
    const TextureKind kind = texture != nullptr ? TextureKind::Sprite : TextureKind::White;
    const uint32_t firstVertex = static_cast<uint32_t>(_vertices.size());
    // Rectangle and texture range shrink by the same fraction, so the picture is cut off rather
    // than squashed. At 0.25, a width of 200 becomes 50 and a u range of 0.2 to 0.6 ends at 0.3.
    // This branch comes first, so a filled image ignores its sprite's border.
    if (image.type == Image::Type::Filled) {
        const float amount = image.fillAmount();
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            rect.width *= amount;
            uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * amount;
        } else {
            rect.height *= amount;
            uvMax.y = uvMin.y + (uvMax.y - uvMin.y) * amount;
        }
        // An empty fill adds no quad, but the image is still recorded below with no vertices.
        if (amount > 0.0f) {
            AddQuad(rect, uvMin, uvMax, packed, kind, texture);
        }
    } else if (texture != nullptr && HasBorder(sprite->border)) {
        const SpriteBorder& border = sprite->border;
        const float unitsPerPixel =
            sprite->pixelsPerUnit > 0.0f ? ReferencePixelsPerUnit / sprite->pixelsPerUnit : 1.0f;
        // Screen pixels per sprite pixel: at layout scale 2 and 200 pixels per unit, a 20 pixel
        // border is 2 * 0.5 * 20 = 20 pixels wide. The absolute value keeps borders positive under
        // a mirrored scale.
        const float sx = std::fabs(layout.scale.x) * unitsPerPixel;
        const float sy = std::fabs(layout.scale.y) * unitsPerPixel;
        const float tw = static_cast<float>(texture->width);
        const float th = static_cast<float>(texture->height);
        NineSlice::Quad quads[9];
        // Borders are given twice: in screen pixels for the rectangles and as fractions of the
        // whole texture for the coordinates. A 16 pixel border in a 64 pixel texture is 0.25.
        const int32_t count =
            NineSlice::Build(rect, {border.left * sx, border.bottom * sy, border.right * sx, border.top * sy}, uvMin,
                             uvMax, {border.left / tw, border.bottom / th, border.right / tw, border.top / th}, quads);
        for (int32_t i = 0; i < count; ++i) {
            AddQuad(quads[i].rect, quads[i].uvMin, quads[i].uvMax, packed, kind, texture);
        }
    } else {
        AddQuad(rect, uvMin, uvMax, packed, kind, texture);
    }
    // Has to follow the last AddQuad of this image, because Turn works on everything from
    // firstVertex to the end of the array.
    if (const float turn = image.transform().localEulerAngles().z; turn != 0.0f) {
        Turn(firstVertex, layout.origin, turn);
    }
    _graphics.push_back({&image, alpha, firstVertex, static_cast<uint32_t>(_vertices.size()) - firstVertex});
}

void UiDrawList::AddModelView(const ModelView& view, const RectLayout& layout, float groupAlpha) {
    const Color color = view.color * TintOf(view);
    const float alpha = color.a * groupAlpha;
    const UiRect rect = layout.ScreenRect();
    // A view under one pixel in either direction is dropped, and the negated comparisons drop NaN
    // sizes too.
    if (!(alpha > 0.0f) || !(rect.width >= 1.0f) || !(rect.height >= 1.0f) || !view.subject) {
        return;
    }
    const uint32_t firstVertex = static_cast<uint32_t>(_vertices.size());
    AddQuad(rect, Vector2::Zero(), Vector2::One(), PackColor(Premultiplied(color, alpha)), TextureKind::View, nullptr,
            &view);
    _graphics.push_back({&view, alpha, firstVertex, 4});
    // Recorded only for views that got a quad, so this list matches what the UI pass will ask
    // pictures for.
    _views.push_back({&view, rect});
}

void UiDrawList::Turn(uint32_t firstVertex, const Vector2& pivot, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Both offsets are taken before either coordinate is written, as each result needs both. A
    // point 10 to the right of the pivot turned by 90 degrees ends 10 above it.
    for (size_t i = firstVertex; i < _vertices.size(); ++i) {
        const float x = _vertices[i].x - pivot.x;
        const float y = _vertices[i].y - pivot.y;
        _vertices[i].x = pivot.x + x * cosine - y * sine;
        _vertices[i].y = pivot.y + x * sine + y * cosine;
    }
}

// The returned reference points into the cache entry. Adding other labels does not move it, but
// erasing the entry ends it, which is why Build sweeps only after the walk.
const std::vector<TextLayout::Quad>& UiDrawList::LaidOut(const Label& label, const Vector2& box) {
    // A new entry has pixelsPerUnit 0, which matches no positive canvas scale, so its first lookup
    // goes on to lay out the text.
    LabelCache& cache = _labels[&label];
    cache.lastUsed = _builds;
    // Tint and group alpha are deliberately not compared: AddLabel applies them afterwards, so a
    // fade or a button's colour change reuses the layout.
    const bool same = cache.generation == _glyphs->generation() && cache.pixelsPerUnit == _pixelsPerUnit &&
                      cache.box == box && cache.fontSize == label.fontSize && cache.bold == label.bold &&
                      cache.richText == label.richText && cache.color == label.color &&
                      cache.alignment == static_cast<int32_t>(label.alignment) && cache.text == label.text;
    if (same) {
        return cache.quads;
    }
    cache.text = label.text;
    cache.fontSize = label.fontSize;
    cache.bold = label.bold;
    cache.richText = label.richText;
    cache.color = label.color;
    cache.alignment = static_cast<int32_t>(label.alignment);
    cache.box = box;
    cache.pixelsPerUnit = _pixelsPerUnit;
    TextLayout::Settings settings;
    settings.box = box;
    settings.alignment = label.alignment;
    settings.pixelsPerUnit = _pixelsPerUnit;
    _layout.Layout(label.Runs(), settings, *_glyphs);
    // Rasterising may have filled the atlas and reset it; the layout is then redone next frame.
    cache.generation = _glyphs->generation();
    // Copied out because the shared layout object reuses its buffers for the next label.
    cache.quads.assign(_layout.quads().begin(), _layout.quads().end());
    return cache.quads;
}

void UiDrawList::AddLabel(const Label& label, const RectLayout& layout, float groupAlpha) {
    if (_glyphs == nullptr || label.text.empty()) {
        return;
    }
    const Color tint = TintOf(label);
    // The label's own alpha is left out here, since it already sits in the quad colours and would
    // otherwise count twice.
    const float fade = tint.a * groupAlpha;
    if (!(fade > 0.0f)) {
        return;
    }
    // The box uses the canvas scale alone, so an object being scaled by an animation keeps its
    // cached layout.
    const Vector2 box = layout.rect.size() * _pixelsPerUnit;
    const std::vector<TextLayout::Quad>& quads = LaidOut(label, box);
    const uint32_t firstVertex = static_cast<uint32_t>(_vertices.size());
    // Unscaled text sits on whole pixels; text that a pop scales is placed exactly, and may blur while it moves.
    const Vector2 extra = layout.scale / _pixelsPerUnit;
    // Dividing out the canvas scale leaves the objects' own scaling: 3 on a canvas of 2 gives 1.5.
    // The tolerance absorbs rounding in that division.
    const bool unscaled = std::fabs(extra.x - 1.0f) < 1e-4f && std::fabs(extra.y - 1.0f) < 1e-4f;
    Vector2 origin = layout.ToScreen(layout.rect.min());
    if (unscaled) {
        origin = Vector2(std::round(origin.x), std::round(origin.y));
    }
    for (const TextLayout::Quad& quad : quads) {
        // A colour tag replaces the label's colour; the button's look and the groups still fade it.
        const Color color = quad.color * Color(tint.r, tint.g, tint.b, 1.0f);
        const float quadAlpha = quad.color.a * fade;
        const UiRect rect = UiRect::FromCorners(origin + Vector2::Scale(quad.rect.min(), extra),
                                                origin + Vector2::Scale(quad.rect.max(), extra));
        AddQuad(rect, quad.uvMin, quad.uvMax, PackColor(Premultiplied(color, quadAlpha)), TextureKind::Glyphs, nullptr);
    }
    // The recorded alpha comes from the label's colour, so runs with a colour tag may have been
    // drawn with another.
    _graphics.push_back(
        {&label, label.color.a * fade, firstVertex, static_cast<uint32_t>(_vertices.size()) - firstVertex});
}

// Extends the last batch or opens a new one. Earlier batches are not searched, since joining one
// would change the painting order: sprites A, B, A make three batches.
void UiDrawList::AddQuad(const UiRect& rect, const Vector2& uvMin, const Vector2& uvMax, uint32_t color,
                         TextureKind kind, const Texture* texture, const ModelView* view) {
    if (_batches.empty() || _batches.back().kind != kind || _batches.back().texture != texture ||
        _batches.back().view != view) {
        _batches.push_back({kind, texture, view, static_cast<uint32_t>(_indices.size()), 0});
    }
    const uint32_t first = static_cast<uint32_t>(_vertices.size());
    _vertices.push_back({rect.x, rect.y, uvMin.x, uvMin.y, color});
    _vertices.push_back({rect.x + rect.width, rect.y, uvMax.x, uvMin.y, color});
    _vertices.push_back({rect.x + rect.width, rect.y + rect.height, uvMax.x, uvMax.y, color});
    _vertices.push_back({rect.x, rect.y + rect.height, uvMin.x, uvMax.y, color});
    // Two triangles sharing the diagonal from lower left to upper right; the second quad of a list
    // gets 4, 5, 6, 4, 6, 7.
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    _batches.back().indexCount += 6;
}

void UiDrawList::ForgetUnusedLabels() {
    // lastUsed is never ahead of _builds, so the unsigned subtraction cannot wrap.
    std::erase_if(_labels, [this](const auto& entry) { return _builds - entry.second.lastUsed > LabelCacheFrames; });
}

}  // namespace rw

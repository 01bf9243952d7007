/*
 * Loads a sprite, a pixel region of a texture, either from a data file or straight from a PNG, and
 * turns that region into texture coordinates. The reflected fields describe the data file's form.
 * Loading ends by fitting the region to the texture's size, and uvMin and uvMax then divide by
 * that size without clamping.
 */
#include "platform/assets/Sprite.h"

#include <algorithm>

#include "platform/assets/AssetSource.h"
#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(SpriteRect) {
    Field("x", &SpriteRect::x);
    Field("y", &SpriteRect::y);
    Field("width", &SpriteRect::width);
    Field("height", &SpriteRect::height);
}

RW_REFLECT(SpriteBorder) {
    Field("left", &SpriteBorder::left);
    Field("bottom", &SpriteBorder::bottom);
    Field("right", &SpriteBorder::right);
    Field("top", &SpriteBorder::top);
}

RW_REFLECT(Sprite) {
    Field("texture", &Sprite::texture);
    Field("rect", &Sprite::rect);
    Field("pivot", &Sprite::pivot);
    Field("border", &Sprite::border).Hint("Pixels at each edge that keep their size when the sprite stretches.");
    Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

Vector2 Sprite::uvMin() const {
    // Avoids dividing by zero; with uvMax's fallback the pair spans the full 0..1 range.
    if (!texture || texture->width == 0 || texture->height == 0) {
        return Vector2::Zero();
    }
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    // rect.y runs against v, so the lower v comes from y + height: a 64 x 32 rect at (0, 0) in a
    // 128 x 128 texture gives (0, 0.75) here and (0.5, 1) in uvMax.
    return Vector2(rect.x / w, 1.0f - (rect.y + rect.height) / h);
}

Vector2 Sprite::uvMax() const {
    if (!texture || texture->width == 0 || texture->height == 0) {
        return Vector2::One();
    }
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    return Vector2((rect.x + rect.width) / w, 1.0f - rect.y / h);
}

void Sprite::FitRect(const std::string& file) {
    if (!texture) {
        return;
    }
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    // One side of zero or less is enough to select the whole texture, dropping x and y too, with
    // no error logged.
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        rect = {0.0f, 0.0f, w, h};
        return;
    }
    // Touching the edge is allowed: x 64 plus width 64 fits a texture 128 wide. A region outside
    // is logged, but the sprite still loads.
    if (rect.x < 0.0f || rect.y < 0.0f || rect.x + rect.width > w || rect.y + rect.height > h) {
        Log::Error(file + ": /rect: the region lies outside the " + std::to_string(texture->width) + " x " +
                   std::to_string(texture->height) + " texture; using the whole texture");
        rect = {0.0f, 0.0f, w, h};
    }
}

std::shared_ptr<Asset> Sprite::LoadAsset(AssetSource& source) {
    auto sprite = std::make_shared<Sprite>();
    if (source.Extension() == ".png") {
        std::string why;
        std::shared_ptr<const Texture> whole = source.database().Load<Texture>(source.path(), &why);
        if (!whole) {
            source.Fail(why);
            return nullptr;
        }
        sprite->texture = AssetRef<Texture>(source.path(), whole);
    } else if (!DataAssetFile::Read(source, std::type_index(typeid(Sprite)), sprite.get())) {
        return nullptr;
    }
    // Needs the texture set by either branch, since its size bounds the rect.
    sprite->FitRect(source.path());
    return sprite;
}

}  // namespace rw

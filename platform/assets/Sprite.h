#pragma once

#include <memory>

#include "platform/assets/AssetRef.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Texture.h"
#include "platform/math/Vector2.h"

namespace rw {

// A region of a texture in pixels, from its top-left corner, as image editors show it.
struct SpriteRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The insets of a sliced sprite in pixels: the parts that do not stretch when a panel is resized.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

// A picture for the UI: a region of a PNG texture. A path to a PNG file is a sprite of the whole image; a JSON
// file describes a region:
//     {"type": "Sprite", "texture": {"asset": "sprites/atlas.png"}, "rect": {"x": 0, "y": 0, "width": 64,
//      "height": 64}, "pivot": [0.5, 0.5], "border": {"left": 8, "bottom": 8, "right": 8, "top": 8}}
class Sprite : public DataAsset {
public:
    AssetRef<Texture> texture;
    // An empty rect (zero width or height) is the whole texture.
    SpriteRect rect;
    // The point the sprite turns and scales about, as fractions of the rect from its bottom-left.
    Vector2 pivot = Vector2(0.5f, 0.5f);
    SpriteBorder border;
    float pixelsPerUnit = 100.0f;

    // The region in the texture's 0..1 coordinates, v from the bottom (as graphics cards read textures).
    Vector2 uvMin() const;
    Vector2 uvMax() const;

    static std::shared_ptr<Asset> LoadAsset(AssetSource& source);

private:
    // Settles an empty rect to the whole texture and reports one outside it.
    void FitRect(const std::string& file);
};

}  // namespace rw

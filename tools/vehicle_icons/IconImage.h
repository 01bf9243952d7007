#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"

namespace rw {

// A vehicle icon put together from two renders of the same view, one over black and one over white: what differs
// between them is where the background shows, so the icon gets clean see-through edges and no background at all.
// The big renders are shrunk by whole pixels for smooth edges, and a soft shadow goes under the vehicle.
class IconImage {
public:
    // RGBA8, top row first.
    struct Pixels {
        std::vector<uint8_t> rgba;
        int32_t width = 0;
        int32_t height = 0;
    };

    // How dark the middle of the ground shadow is.
    static constexpr float ShadowOpacity = 0.3f;
    // The shadow's soft edge, as a part of the icon's width.
    static constexpr float ShadowSoftness = 0.05f;

    // `overBlack` and `overWhite` are the same size, `factor` times the icon's side, or larger (the middle is
    // used). `shadow` is the ground shadow's outline in the big render's pixels, top row first; it may be empty.
    static Pixels Compose(const Pixels& overBlack, const Pixels& overWhite, int32_t size,
                          const std::vector<Vector2>& shadow);
};

}  // namespace rw

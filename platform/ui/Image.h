#pragma once

#include <cstdint>

#include "platform/assets/AssetRef.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace rw {

class Sprite;

// A sprite drawn in the rectangle, tinted by colour. Hidden by disabling the component (SetEnabled(false)), which
// also stops it catching touches. A Filled image shows only part of itself, from the left (horizontal) or from the
// bottom (vertical): progress and stat bars.
class Image final : public Graphic {
public:
    enum class Type : int32_t { Simple = 0, Filled = 1 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1 };

    // The shared, read-only sprite asset; empty draws the rectangle in plain colour. Two images show the same
    // sprite exactly when their references are equal (same asset, same path).
    AssetRef<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Fit the sprite's proportions inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    // 0..1; only a Filled image uses it.
    float fillAmount() const { return _fillAmount; }
    // Values outside 0..1 are clamped, as a bar computed from game values may overshoot; NaN is reported and
    // read as 0.
    void SetFillAmount(float amount);

    // `rect` with one side shrunk to the proportions of a sprite of `spriteSize` pixels, keeping the pivot's point
    // where it was; unchanged when either has no size.
    static UiRect FitAspect(UiRect rect, const Vector2& spriteSize, const Vector2& pivot);
    // The part of the screen rectangle the sprite covers: the aspect fit (for a sprite of that size in pixels),
    // kept at the pivot, then the fill.
    UiRect DrawnScreenRect(const Vector2& spriteSize) const;
    // The same for the image's own sprite (no aspect fit without one).
    UiRect DrawnScreenRect() const;

private:
    float _fillAmount = 1.0f;
};

}  // namespace rw

#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace rw {

// The root of a UI tree, drawn over the 3D scene in screen space. The tree is designed for a reference resolution
// (portrait 1080 x 1920) and scaled to the real screen: with Fit the whole reference area stays visible and the
// longer side gains room (a taller phone gets a taller canvas, a tablet a wider one); with MatchWidthOrHeight the
// scale blends between fitting the width (0) and fitting the height (1), in log space so a blend of 0.5 treats
// halving and doubling alike.
//
// A root canvas (no canvas above it) covers the whole screen whatever its own RectTransform says, with its origin
// at the screen's centre. Canvases sort by sortingOrder, higher on top; equal orders by their place in the scene's
// hierarchy, later on top. A canvas below another canvas lays out as an ordinary rectangle of its parent and
// draws within the order of its root canvas. A disabled canvas hides its whole tree.
class Canvas final : public Component {
public:
    enum class ScaleMode : int32_t { Fit = 0, MatchWidthOrHeight = 1 };
    using Requires = RequiredComponents<RectTransform>;

    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    // Canvas units of the design; both positive (anything else is reported once and read as 1080 x 1920).
    Vector2 referenceResolution = DefaultReferenceResolution;
    ScaleMode scaleMode = ScaleMode::Fit;
    // 0 fits the width, 1 the height; clamped to 0..1. Only for MatchWidthOrHeight.
    float matchWidthOrHeight = 0.0f;
    int32_t sortingOrder = 0;

    // Screen pixels per canvas unit for the current Screen size.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units: the screen divided by the scale factor.
    Vector2 Size() const;
    // No canvas on any object above this one.
    bool isRootCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override { _reportedBadResolution = false; }

private:
    Vector2 ValidReferenceResolution() const;

    mutable bool _reportedBadResolution = false;
};

}  // namespace rw

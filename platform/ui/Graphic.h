#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"

namespace rw {

// Something drawn on a canvas: an image or a label. It fills its RectTransform's rectangle, tinted by its colour
// and faded by the canvas groups above it; drawn in hierarchy order, so later siblings and children lie on top.
//
// A graphic catches a touch when it is active and enabled, raycastTarget is on, its screen rectangle contains the
// point, its canvas is enabled and every canvas group above lets touches stop (blocksRaycasts). Alpha alone does
// not decide it: a faded panel still catches touches until its group stops blocking them.
class Graphic : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    Color color = Color::White();
    // Off for decoration that must never swallow a touch meant for what lies below.
    bool raycastTarget = true;

    // nullptr only if the RectTransform was destroyed on its own.
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // The colour's alpha times the alpha of every canvas group above: 0 means nothing shows.
    float EffectiveAlpha() const;

protected:
    Graphic() = default;
};

}  // namespace rw

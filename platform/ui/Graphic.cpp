/*
 * Multiplies the graphic's own colour alpha by the combined alpha of the groups on its object and
 * above, worked out afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/reflect/Reflect.h"
#include "platform/ui/CanvasGroup.h"

namespace rw {

RW_REFLECT(Graphic) {
    Field("color", &Graphic::color);
    Field("raycastTarget", &Graphic::raycastTarget);
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::EffectiveAlpha(gameObject());
}

}  // namespace rw

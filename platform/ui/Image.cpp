/*
 * Works out which part of the screen an image covers. DrawnScreenRect takes the layout's screen
 * rectangle, passes it through FitAspect when proportions are to be kept, and then cuts it by the
 * fill amount. The overload without arguments supplies the size of the image's own sprite.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/assets/Sprite.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Image) {
    Base<Graphic>();
    Field("sprite", &Image::sprite);
    Field("imageType", &Image::type);
    Field("fillMethod", &Image::fillMethod);
    // Registered with its setter, unlike the plain fields, because _fillAmount has to stay within
    // 0..1 for the cut in DrawnScreenRect.
    Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    Field("preserveAspect", &Image::preserveAspect);
}

namespace {
const EnumRegistration<Image::Type> g_typeNames{{Image::Type::Simple, "Simple"}, {Image::Type::Filled, "Filled"}};
const EnumRegistration<Image::FillMethod> g_fillMethodNames{
    {Image::FillMethod::Horizontal, "Horizontal"},
    {Image::FillMethod::Vertical, "Vertical"},
};

}  // namespace

UiRect Image::FitAspect(UiRect rect, const Vector2& spriteSize, const Vector2& pivot) {
    // The comparisons are negated so that NaN sizes return here as well, before the divisions
    // below.
    if (!(spriteSize.x > 0.0f) || !(spriteSize.y > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        return rect;
    }
    const float spriteAspect = spriteSize.x / spriteSize.y;
    // The rectangle is too wide for the sprite, so the height stays. A square sprite in a 200 by
    // 100 rectangle with pivot.x 0.5 gets width 100, and x moves by 50.
    if (rect.width / rect.height > spriteAspect) {
        const float width = rect.height * spriteAspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    } else {
        const float height = rect.width / spriteAspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("Image '" + gameObject().name + "': a fill amount that is not a number was read as 0.");
        _fillAmount = 0.0f;
        return;
    }
    _fillAmount = Mathf::Clamp01(amount);
}

UiRect Image::DrawnScreenRect() const {
    const Sprite* shown = sprite.Get();
    // Without a sprite the zero size makes FitAspect return the rectangle unchanged.
    return DrawnScreenRect(shown != nullptr ? Vector2(shown->rect.width, shown->rect.height) : Vector2::Zero());
}

UiRect Image::DrawnScreenRect(const Vector2& spriteSize) const {
    const RectTransform* layout = rectTransform();
    if (layout == nullptr) {
        return {};
    }
    UiRect rect = layout->ScreenRect();
    if (preserveAspect) {
        rect = FitAspect(rect, spriteSize, layout->pivot);
    }
    // Filling comes after fitting, so half a bar is half of the fitted sprite. Only width or
    // height changes, which keeps the left or bottom edge in place.
    if (type == Type::Filled) {
        if (fillMethod == FillMethod::Horizontal) {
            rect.width *= _fillAmount;
        } else {
            rect.height *= _fillAmount;
        }
    }
    return rect;
}

}  // namespace rw

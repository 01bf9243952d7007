/*
 * Computes a layout by starting from a known rectangle and applying Child once for each level down
 * to the object. Of picks the start, the root canvas or else the screen, and LayoutFrom climbs to
 * it by recursion and applies Child on the way back. Child measures against the parent's
 * rectangle, so the parent's layout has to come first.
 */
#include "platform/ui/RectLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace rw {

UiRect RectLayout::ScreenRect() const {
    // Under a negative scale the mapped minimum lies beyond the mapped maximum, so both corners
    // are mapped instead of one corner and a size.
    return UiRect::FromCorners(ToScreen(rect.min()), ToScreen(rect.max()));
}

namespace {

// The layout of `object`, which lies below `top` (or is it), laid out from `topLayout`.
RectLayout LayoutFrom(const SceneObject* top, const RectLayout& topLayout, const SceneObject& object) {
    if (&object == top) {
        return topLayout;
    }
    const SceneObject* parent = object.parent();
    // With a null `top` the climb ends at the object without a parent, which is then laid out as a
    // child of `topLayout`.
    return (parent != nullptr ? LayoutFrom(top, topLayout, *parent) : topLayout).Child(object);
}

}  // namespace

RectLayout RectLayout::Of(const SceneObject& object) {
    // The topmost canvas above is the root canvas; without one, the object hangs from the screen.
    const Canvas* rootCanvas = nullptr;
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (const Canvas* canvas = at->GetComponent<Canvas>()) {
            // The loop goes on after a match, so a canvas higher up replaces a nested one.
            rootCanvas = canvas;
        }
    }
    if (rootCanvas == nullptr) {
        return LayoutFrom(nullptr, ForScreen(), object);
    }
    return LayoutFrom(&rootCanvas->gameObject(), ForRootCanvas(*rootCanvas), object);
}

RectLayout RectLayout::ForScreen() {
    RectLayout layout;
    const Vector2 screen = Screen::Size();
    layout.rect = {0.0f, 0.0f, screen.x, screen.y};
    return layout;
}

RectLayout RectLayout::ForRootCanvas(const Canvas& canvas) {
    const float factor = canvas.ScaleFactor();
    const Vector2 size = canvas.Size();
    RectLayout layout;
    layout.origin = Screen::Size() * 0.5f;
    layout.scale = {factor, factor};
    // Centred on the origin: a canvas of 800 by 600 units starts at (-400, -300).
    layout.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return layout;
}

RectLayout RectLayout::Child(const SceneObject& child) const {
    return Child(child, child.GetComponent<RectTransform>());
}

RectLayout RectLayout::Child(const SceneObject& child, const RectTransform* rectTransform) const {
    const Vector3 localScale = child.transform().localScale();
    RectLayout layout;
    layout.scale = Vector2::Scale(scale, Vector2(localScale.x, localScale.y));
    if (rectTransform == nullptr) {
        // A plain grouping object: same rectangle, same origin, only its scale counts.
        layout.origin = origin;
        layout.rect = rect;
        return layout;
    }
    const Vector2 size = rectTransform->SizeIn(rect);
    const Vector2 pivot = rectTransform->pivot;
    // Mapped with this layout's scale, not the child's, because a child's localScale acts about
    // its pivot and does not move it.
    layout.origin = ToScreen(rectTransform->LocalPositionIn(rect));
    // With pivot.x 0.25 and a width of 100, the rectangle runs from -25 to 75.
    layout.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return layout;
}

}  // namespace rw

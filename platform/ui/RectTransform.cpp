/*
 * Resolves anchors, pivot, position and size delta into rectangles in the parent's space. SizeIn,
 * AnchorReferenceIn and LocalPositionIn are plain arithmetic on a given parent rectangle, and
 * RectLayout calls back into them while it lays out a tree. The getters without arguments first
 * obtain that rectangle through ParentRect, which lays out the ancestors again on each call. Root
 * canvases branch off early, since their rectangle comes from the canvas and not from these
 * fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Screen.h"

namespace rw {

RW_REFLECT(RectTransform) {
    Field("anchorMin", &RectTransform::anchorMin);
    Field("anchorMax", &RectTransform::anchorMax);
    Field("pivot", &RectTransform::pivot);
    Field("anchoredPosition", &RectTransform::anchoredPosition);
    Field("sizeDelta", &RectTransform::sizeDelta);
}

Vector2 RectTransform::offsetMin() const {
    // A sizeDelta of 100 with pivot 0.5 at position 10 gives an offsetMin of -40 and an offsetMax
    // of 60.
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    // The pivot moves by the remaining share so that offsetMax stays put. Raising offsetMin from
    // -40 to -20 in the example above gives sizeDelta 80 at position 20, and offsetMax is still
    // 60.
    anchoredPosition += Vector2::Scale(change, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    // Here the pivot moves by its own share, which keeps offsetMin where it was.
    anchoredPosition += Vector2::Scale(change, pivot);
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    sizeDelta = Vector2::Zero();
    anchoredPosition = Vector2::Zero();
}

Vector2 RectTransform::localScale() const {
    const Vector3 scale = transform().localScale();
    return {scale.x, scale.y};
}

Vector2 RectTransform::SizeIn(const UiRect& parentRect) const {
    // When the anchors coincide, sizeDelta is the size itself. When they are apart it adds to the
    // span between them: anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 380.
    return Vector2::Scale(anchorMax - anchorMin, parentRect.size()) + sizeDelta;
}

Vector2 RectTransform::AnchorReferenceIn(const UiRect& parentRect) const {
    const Vector2 low = parentRect.min() + Vector2::Scale(anchorMin, parentRect.size());
    const Vector2 high = parentRect.min() + Vector2::Scale(anchorMax, parentRect.size());
    // The reference lies at the pivot's fraction between the anchors: for anchors 0 and 1 in a
    // parent from -200 to 200, pivot 0.25 gives -100.
    return low + Vector2::Scale(high - low, pivot);
}

Vector2 RectTransform::LocalPositionIn(const UiRect& parentRect) const {
    return AnchorReferenceIn(parentRect) + anchoredPosition;
}

bool RectTransform::IsRootCanvas() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas();
}

UiRect RectTransform::ParentRect() const {
    if (const SceneObject* parent = gameObject().parent()) {
        // This is the parent's rectangle in its own space, with the origin at its pivot and its
        // scale not applied.
        return RectLayout::Of(*parent).rect;
    }
    return RectLayout::ForScreen().rect;
}

Vector2 RectTransform::size() const {
    if (IsRootCanvas()) {
        return RectLayout::Of(gameObject()).rect.size();
    }
    return SizeIn(ParentRect());
}

Vector2 RectTransform::localPosition() const {
    if (IsRootCanvas()) {
        return Vector2::Zero();
    }
    return LocalPositionIn(ParentRect());
}

void RectTransform::SetLocalPosition(const Vector2& position) {
    if (IsRootCanvas()) {
        // A root canvas always reports position zero, so setting one has no effect.
        return;
    }
    // Adding the difference moves the object by the right amount without solving for the anchor
    // reference.
    anchoredPosition += position - localPosition();
}

UiRect RectTransform::Rect() const {
    if (IsRootCanvas()) {
        return RectLayout::Of(gameObject()).rect;
    }
    const UiRect parentRect = ParentRect();
    const Vector2 own = SizeIn(parentRect);
    const Vector2 at = LocalPositionIn(parentRect);
    const Vector2 scale = localScale();
    // Unlike size(), this includes the object's own scale, applied about the pivot. A width of 100
    // at 0 with pivot 0.5 and scale 2 runs from -100 to 100.
    const Vector2 low = at - Vector2::Scale(Vector2::Scale(own, pivot), scale);
    const Vector2 high = at + Vector2::Scale(Vector2::Scale(own, Vector2::One() - pivot), scale);
    return UiRect::FromCorners(low, high);
}

UiRect RectTransform::ScreenRect() const {
    return RectLayout::Of(gameObject()).ScreenRect();
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const SceneObject* object = &gameObject(); object != nullptr; object = object->parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            // Overwritten on the way up, so the topmost canvas is returned, or null when there is
            // none.
            found = canvas;
        }
    }
    return found;
}

}  // namespace rw

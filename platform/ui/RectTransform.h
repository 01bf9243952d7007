#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiRect.h"

namespace rw {

class Canvas;

// The 2D layout of a UI object, beside its Transform. The rectangle hangs from anchors in the parent's rectangle
// (0,0 its lower-left corner, 1,1 its upper-right); with both anchors at one point the size is sizeDelta, with
// anchors apart the rectangle stretches with the parent and sizeDelta is added to the anchors' span. The pivot
// (0..1 within the own rectangle) is the point that anchoredPosition places, measured from the pivot-weighted
// point of the anchors, and the point the scale grows from.
//
// Scale comes from the Transform's localScale (x and y), so a scale tween on the transform pops a panel. The
// Transform's localPosition and rotation are not used by UI layout: a UI object is placed by anchoredPosition
// (or SetLocalPosition), and rectangles stay axis aligned.
//
// The parent is the parent object's RectTransform; a plain parent object without one passes its own parent's
// rectangle on unchanged (scaled by its transform). An object with a root Canvas covers the screen. A
// RectTransform with no canvas above it lays out against the whole screen at one pixel a unit, but is neither
// drawn nor touched.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors. Setting one moves
    // that corner alone, keeping the other where it is.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);
    // Fills the parent exactly: anchors at its corners, both offsets zero.
    void StretchToParent();

    // The Transform's localScale, x and y.
    Vector2 localScale() const;
    // Width and height in the object's own units, before any scale.
    Vector2 size() const;
    // Where the pivot lies in the parent's space (measured from the parent's pivot, in the parent's units). Setting
    // it moves anchoredPosition by the difference, so a tween of one axis slides the widget within its parent.
    Vector2 localPosition() const;
    void SetLocalPosition(const Vector2& position);
    // The rectangle in the parent's space, this object's own scale applied about its pivot. For a root canvas: the
    // canvas rectangle around its centre.
    UiRect Rect() const;
    // The rectangle on the screen in pixels, origin bottom left, every scale above applied.
    UiRect ScreenRect() const;
    // The topmost canvas above (or on) this object, the one it is drawn and touched on; nullptr outside any canvas.
    Canvas* RootCanvas() const;

    // The same layout against a given parent rectangle (the parent's own space: origin at its pivot); layout passes
    // that walk down the tree use these.
    Vector2 SizeIn(const UiRect& parentRect) const;
    Vector2 LocalPositionIn(const UiRect& parentRect) const;

private:
    Vector2 AnchorReferenceIn(const UiRect& parentRect) const;
    UiRect ParentRect() const;
    bool IsRootCanvas() const;
};

}  // namespace rw

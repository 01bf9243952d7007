#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/UiRect.h"

namespace rw {

class Canvas;
class RectTransform;
class SceneObject;

// Where one UI object lies on the screen: its rectangle in its own space (origin at its pivot) and how that space
// maps to screen pixels, a per-axis scale and an offset, with no rotation. Computed fresh from the tree on every
// call, so a change anywhere above shows at once; hit-testing walks down the tree with Child instead of asking
// each object from the top.
struct RectLayout {
    // The screen pixel of the object's local origin (its pivot).
    Vector2 origin{0.0f, 0.0f};
    // Screen pixels per local unit, per axis: the canvas scale times every localScale on the way down. Negative
    // mirrors; zero collapses the object (a hidden panel).
    Vector2 scale{1.0f, 1.0f};
    // The object's rectangle in its own space, before its scale.
    UiRect rect;

    Vector2 ToScreen(const Vector2& local) const { return origin + Vector2::Scale(local, scale); }
    UiRect ScreenRect() const;

    // The layout of any object: walks up to its root canvas (or the scene root).
    static RectLayout Of(const SceneObject& object);
    // The whole screen at one pixel a unit, origin bottom left: what a widget outside any canvas hangs from.
    static RectLayout ForScreen();
    // A root canvas covers the screen; its space has its origin at the screen's centre, in canvas units.
    static RectLayout ForRootCanvas(const Canvas& canvas);
    // The layout of `child`, one of this object's children.
    RectLayout Child(const SceneObject& child) const;
    // The same, with the child's RectTransform already at hand (nullptr for a plain object).
    RectLayout Child(const SceneObject& child, const RectTransform* childRect) const;
    // Nothing below an object collapsed to nothing (a hidden panel) can be seen or touched.
    bool Collapsed() const { return !(scale.x != 0.0f) || !(scale.y != 0.0f); }
};

}  // namespace rw

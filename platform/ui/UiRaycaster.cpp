/*
 * Finds the touched graphic by walking the canvases against their draw order and each object tree
 * from the last child to the first, children before their parent. Every level hands its layout and
 * group effect down to the next, so neither is worked out again from the root for each widget. The
 * first hit ends the search.
 */
#include "platform/ui/UiRaycaster.h"

#include <typeinfo>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiParts.h"

namespace rw {

namespace {

Graphic* OwnGraphicAt(Graphic* graphic, const RectLayout& layout, const Vector2& point) {
    if (graphic == nullptr || !graphic->isActiveAndEnabled() || !graphic->raycastTarget) {
        return nullptr;
    }
    return layout.ScreenRect().Contains(point) ? graphic : nullptr;
}

// `object` is active and drawn; `layout` and `effect` are its own.
Graphic* TopmostIn(const SceneObject& object, Graphic* graphic, const RectLayout& layout,
                   const CanvasGroup::Effect& effect, const Vector2& point) {
    // Ends the walk for the whole subtree, not just for this object's own graphic.
    if (layout.Collapsed()) {
        return nullptr;
    }
    // Counts down from ChildCount() to 1 and uses i - 1 as the index, because an unsigned i tested
    // with >= 0 would never end the loop.
    for (size_t i = object.ChildCount(); i > 0; --i) {
        const SceneObject& child = *object.Child(i - 1);
        if (!child.activeSelf()) {
            continue;
        }
        const UiParts parts(child);
        if (parts.disabledCanvas) {
            continue;
        }
        // A group further down may ignore its parents and block again, so a subtree is walked even when this
        // object lets touches through.
        const CanvasGroup::Effect childEffect = parts.hasGroup ? CanvasGroup::ApplyGroupsOf(child, effect) : effect;
        Graphic* hit = TopmostIn(child, parts.graphic, layout.Child(child, parts.rectTransform), childEffect, point);
        if (hit != nullptr) {
            return hit;
        }
    }
    // Reached only when no child was hit, since children lie over their parent. The blocking flag
    // is applied here, to this object's graphic alone, after the children have been judged by
    // their own effects.
    return effect.blocksRaycasts ? OwnGraphicAt(graphic, layout, point) : nullptr;
}

}  // namespace

Graphic* UiRaycaster::Raycast(const Scene& scene, const Vector2& screenPoint) {
    const CanvasRegistry* registry = scene.FindSystem<CanvasRegistry>();
    if (registry == nullptr) {
        return nullptr;
    }
    const std::vector<Canvas*> order = registry->DrawOrder();
    for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas) {
        const SceneObject& root = (*canvas)->gameObject();
        Graphic* hit = TopmostIn(root, UiParts(root).graphic, RectLayout::ForRootCanvas(**canvas),
                                 CanvasGroup::EffectOn(root), screenPoint);
        if (hit != nullptr) {
            return hit;
        }
    }
    return nullptr;
}

}  // namespace rw

#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace rw {

// Fades, locks and lets touches through a whole UI subtree at once: panels show and hide through one of these.
// Groups nest: alpha multiplies down the tree, interactable and blocksRaycasts hold only where every group above
// holds them. A group with ignoreParentGroups starts afresh, ignoring the groups above it. A disabled group has no
// effect at all.
class CanvasGroup final : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    // 0..1 (values outside are read clamped). Alpha 0 hides the drawing but does not by itself stop touches.
    float alpha = 1.0f;
    // Buttons below answer presses.
    bool interactable = true;
    // Graphics below catch touches; false lets touches through to whatever lies beneath.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What every group at and above an object makes of it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    // The combined effect of the enabled groups on `object` and its ancestors.
    static Effect EffectOn(const SceneObject& object);
    // `inherited` (what the groups above give) with the enabled groups on `object` applied: walking down a tree,
    // this gives each object's effect from its parent's.
    static Effect ApplyGroupsOf(const SceneObject& object, Effect inherited);

    static float EffectiveAlpha(const SceneObject& object) { return EffectOn(object).alpha; }
    static bool EffectiveInteractable(const SceneObject& object) { return EffectOn(object).interactable; }
    static bool EffectiveBlocksRaycasts(const SceneObject& object) { return EffectOn(object).blocksRaycasts; }

private:
    Effect Apply(Effect inherited) const;
};

}  // namespace rw

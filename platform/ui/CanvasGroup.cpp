/*
 * Folds the canvas groups on an object and its ancestors into one effect. EffectOn gathers the
 * chain of ancestors, ApplyGroupsOf passes the value handed down through one object's enabled
 * groups, and Apply combines a single group with it.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>
#include <vector>
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(CanvasGroup) {
    Field("alpha", &CanvasGroup::alpha);
    Field("interactable", &CanvasGroup::interactable);
    Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::Apply(Effect inherited) const {
    if (ignoreParentGroups) {
        inherited = Effect{};
    }
    // NaN counts as 0 so that it does not spread through the products below. An inherited 0.5 with
    // an own alpha of 0.5 gives 0.25.
    const float own = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
    return {inherited.alpha * own, inherited.interactable && interactable, inherited.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::ApplyGroupsOf(const SceneObject& object, Effect inherited) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled()) {
            inherited = group->Apply(inherited);
        }
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        chain.push_back(at);
    }
    Effect effect;
    // The chain was collected from the object up. It is read backwards because a group that
    // ignores its parents discards what was combined before it.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        effect = ApplyGroupsOf(**at, effect);
    }
    return effect;
}

}  // namespace rw

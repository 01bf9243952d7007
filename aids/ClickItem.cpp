/*
 * Each frame turns a fresh press into at most one collected item: a ray from the camera finds the
 * object, which is then hidden, given a burst and accompanied by a sound. A routine started last
 * undoes this after the delay, destroying the burst and reactivating the item. Each routine holds
 * its own references to both, so several items can be waiting at once, while EffectCount carries
 * the turn from one tap to the next.
 */
#include "aids/ClickItem.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefab/Instantiate.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"

namespace rw {

RW_REFLECT(ClickItem) {
    Field("camera", &ClickItem::camera);
    Field("CollectedEffect", &ClickItem::CollectedEffect).Hint("Burst effects, used in turn.");
    Field("ItemSounds", &ClickItem::ItemSounds).Hint("Sounds, one picked at random per tap.");
    Field("EffectCount", &ClickItem::EffectCount).NotSaved();
}

void ClickItem::Update() {
    if (SceneObject* item = TappedItem()) {
        Collect(*item);
    }
}

SceneObject* ClickItem::TappedItem() const {
    Scene& here = *scene();
    const Input& input = here.System<Input>();
    if (!input.GetPointerDown() || !camera || here.System<UiInput>().IsPointerOverUi(input.pointerPosition())) {
        return nullptr;
    }
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(input.pointerPosition(), Screen::Size()), hit)) {
        return nullptr;
    }
    SceneObject* item = hit.gameObject.Get();
    // The ray's one hit decides: if that object is untagged, no item behind it is looked for.
    return item != nullptr && item->CompareTag(ItemTag) ? item : nullptr;
}

void ClickItem::Collect(SceneObject& item) {
    Log::Info(item.tag);
    item.SetActive(false);
    SceneObject* burst = Burst(item);
    PlayASound();
    StartRoutine(BringBack(&item, burst));
}

SceneObject* ClickItem::Burst(const SceneObject& item) {
    if (CollectedEffect.empty()) {
        return nullptr;
    }
    // The index is also a reflected field, so a negative or too large value falls back to the
    // first effect instead of reading outside the list.
    EffectCount = EffectCount >= 0 && static_cast<size_t>(EffectCount) < CollectedEffect.size() ? EffectCount : 0;
    const AssetRef<Prefab>& effect = CollectedEffect[static_cast<size_t>(EffectCount)];
    // Moves on before the effect is tested, so an unset entry uses up its turn; with three effects
    // the index goes 0, 1, 2, 0.
    EffectCount = static_cast<size_t>(EffectCount + 1) == CollectedEffect.size() ? 0 : EffectCount + 1;
    if (!effect) {
        return nullptr;
    }
    // The sphere's centre is added as it stands, unturned and unscaled: the bursts sit where the item's ball is.
    const SphereCollider* sphere = item.GetComponent<SphereCollider>();
    const Vector3 at = item.transform().position() + (sphere != nullptr ? sphere->center() : Vector3::Zero());
    SceneObject* burst = Instantiate(*effect, *scene());
    if (burst != nullptr) {
        burst->transform().SetPositionAndRotation(at, Quaternion::Identity());
    }
    return burst;
}

void ClickItem::PlayASound() {
    if (ItemSounds.empty()) {
        return;
    }
    auto* source = GetComponent<AudioSource>();
    if (source == nullptr) {
        return;
    }
    source->clip = ItemSounds[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(ItemSounds.size())))];
    source->Play();
}

Routine ClickItem::BringBack(Ref<SceneObject> item, Ref<SceneObject> burst) {
    co_await WaitForSeconds{ReturnSeconds};
    // Either object may be gone after the wait, so each reference is tested before use.
    if (burst) {
        Destroy(burst.Get());
    }
    if (item) {
        item->SetActive(true);
    }
}

}  // namespace rw

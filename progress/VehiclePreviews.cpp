/*
 * Maps a vehicle id to a child of a preview parent and fills that child from the vehicle's
 * template when it is still empty. Body goes through Model, so asking for a renderer can fill a
 * slot too, whereas HideAll walks the children directly and fills nothing.
 */
#include "progress/VehiclePreviews.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/prefab/Instantiate.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "progress/VehicleManager.h"

namespace rw {

SceneObject* VehiclePreviews::Model(const Transform& parent, std::string_view vehicleId, std::string_view owner) {
    size_t index = 0;
    const char* end = vehicleId.data() + vehicleId.size();
    // The whole id has to be digits: "12" asks for child 12, "12a" stops before the end, "-1" does
    // not parse as unsigned, and a number too large for size_t fails as out of range.
    const auto [stop, failure] = std::from_chars(vehicleId.data(), end, index);
    SceneObject* model =
        failure == std::errc() && stop == end && !vehicleId.empty() ? parent.gameObject().Child(index) : nullptr;
    if (model == nullptr) {
        Log::Warning(std::string(owner) + ": vehicle \"" + std::string(vehicleId) + "\" has no preview model under '" +
                     parent.gameObject().name + "'; ids must be numbers below " +
                     std::to_string(parent.gameObject().ChildCount()) + ".");
        return nullptr;
    }
    // No children means the model was not made yet. If Fill finds no vehicle or template, the slot
    // is returned empty and tried again on the next call.
    if (model->ChildCount() == 0) {
        Fill(*model, vehicleId);
    }
    return model;
}

void VehiclePreviews::Fill(SceneObject& slot, std::string_view vehicleId) {
    const VehicleManager* manager = VehicleManager::Instance.Get();
    const Vehicle* vehicle = manager != nullptr ? manager->GetVehicleById(vehicleId) : nullptr;
    if (vehicle == nullptr || !vehicle->vehicleTemplate) {
        return;
    }
    // The slot stands for the template's root, as a placed copy of it would: its children are the model.
    const SceneObject& root = vehicle->vehicleTemplate->root();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        Instantiate(*root.Child(i), &slot);
    }
    // A preview is only looked at: the body's box would stand in the world as a solid wall, and, turning with the
    // preview every frame, be moved in both physics worlds every step.
    for (Collider* collider : slot.GetComponentsInChildren<Collider>(true)) {
        Destroy(collider);
    }
}

MeshRenderer* VehiclePreviews::Body(const Transform& parent, std::string_view vehicleId, std::string_view owner) {
    SceneObject* object = Model(parent, vehicleId, owner);
    if (object == nullptr) {
        return nullptr;
    }
    // Two steps are enough because Model already gives the vehicle's own object; VehicleManager
    // starts one level higher and takes three.
    for (int depth = 0; depth < 2 && object != nullptr; ++depth) {
        object = object->Child(0);
    }
    MeshRenderer* body = object != nullptr ? object->GetComponent<MeshRenderer>() : nullptr;
    if (body == nullptr) {
        Log::Warning(std::string(owner) + ": the preview of vehicle \"" + std::string(vehicleId) +
                     "\" has no MeshRenderer on the first child of its first child; its paint stays as it is.");
    }
    return body;
}

void VehiclePreviews::HideAll(const Transform& parent) {
    const SceneObject& models = parent.gameObject();
    for (size_t i = 0; i < models.ChildCount(); ++i) {
        models.Child(i)->SetActive(false);
    }
}

void VehiclePreviews::TurnWhileShown(const Tween& turn, bool shown) {
    // Play or Pause is called just when the state differs, so this can run every frame; an
    // inactive turn is left alone.
    if (!turn.IsActive() || turn.IsPlaying() == shown) {
        return;
    }
    if (shown) {
        turn.Play();
    } else {
        turn.Pause();
    }
}

}  // namespace rw

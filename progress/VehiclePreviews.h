#pragma once

#include <string_view>

namespace rw {

class MeshRenderer;
class SceneObject;
class Transform;
class Tween;

// The 3D preview models of the shop and the spinner: child n of a preview parent is the model of the vehicle whose
// id is the decimal n, and its body's mesh renderer sits on the first child of the model's first child, as on
// the vehicle's template. A child left empty is a slot: it is given a copy of the children of the vehicle's
// template the first time the model is asked for, so a player who never opens the shop never pays for its thirty
// models.
class VehiclePreviews {
public:
    VehiclePreviews() = delete;

    // The model of that vehicle (an empty slot filled first); nullptr, with a warning that names `owner`, for an
    // id that is not a number or has no model.
    static SceneObject* Model(const Transform& parent, std::string_view vehicleId, std::string_view owner);
    // Its body's renderer; nullptr (reported) when the model or the child path is missing.
    static MeshRenderer* Body(const Transform& parent, std::string_view vehicleId, std::string_view owner);
    // Every model of the parent deactivated.
    static void HideAll(const Transform& parent);
    // Holds the preview's endless turn while its panel is hidden and lets it go on from there when shown: unseen, it
    // would turn thirty models every frame for nobody.
    static void TurnWhileShown(const Tween& turn, bool shown);

private:
    // Copies the children of the catalogue template of `vehicleId` into `slot`; nothing when it has none.
    static void Fill(SceneObject& slot, std::string_view vehicleId);
};

}  // namespace rw

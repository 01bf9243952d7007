#pragma once

#include <string_view>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Material.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "progress/Vehicles.h"

namespace rw {

class MeshRenderer;
class ShopPopup;

// Holds the vehicle catalogue and answers catalogue queries for the save store, the car, the shop and the spinner.
// It also spawns the selected vehicle, with a VehicleController and the chosen paint, under `vehicleParent`: once
// before the first frame (followed by the game's first level pre-start) and again whenever the shop or the spinner
// changes the selection.
class VehicleManager : public Component {
public:
    static inline Ref<VehicleManager> Instance;

    AssetRef<Vehicles> vehicleSo;
    // Where the player's vehicle is spawned. It holds nothing else: a respawn destroys all its children, and the
    // paint finds the body's renderer on the first child of the first child of its first child.
    Ref<Transform> vehicleParent;
    // Keeps the paint palette (its materials, indexed by renkSirasiGetir).
    Ref<ShopPopup> shopPopup;

    // Seconds after a spawn at which the paint is set again, on whichever vehicle is first under the parent then.
    static constexpr float RepaintDelay = 0.2f;

    // The catalogue vehicle the save store has selected, or nullptr.
    const Vehicle* GetSelectedVehicle() const;
    const std::vector<AssetRef<Vehicle>>& GetAllVehicles() const;
    const Vehicle* GetVehicleById(std::string_view vehicleId) const;
    std::vector<const Vehicle*> GetVehiclesByGroup(Vehicle::VehicleGroup group) const;
    std::vector<const Vehicle*> GetLockedVehiclesByGroup(Vehicle::VehicleGroup group) const;

    // The paint palette index of a material's descriptive text ("Cars_Red (Material)" is 8): the text up to its
    // first space against the thirteen palette names; anything else is 0.
    static int renkSirasiGetir(std::string_view renk);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void CreateVehicle();
    void UpdateVehicle();
    Routine RenkDegistir();
    // The renderer of the first vehicle under the parent; nullptr when the path is not there.
    MeshRenderer* BodyRenderer() const;
    // The palette material for paint `index` (0 first, 1 second) of `vehicle`; nullptr when there is none.
    const AssetRef<Material>* PaintMaterial(const Vehicle& vehicle, size_t index) const;
    const std::vector<AssetRef<Material>>* Palette() const;
};

}  // namespace rw

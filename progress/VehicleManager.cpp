/*
 * Looks up the selected vehicle in the catalogue by the save store's id, spawns its template and
 * paints the body. Start and the two selection events all end in CreateVehicle, which paints at
 * once and then starts RenkDegistir to paint a second time. A paint is found by taking the name of
 * the vehicle's own material, turning it into an index and reading the shop's palette there. The
 * catalogue queries forward to Vehicles and give an empty result while no catalogue is set.
 */
#include "progress/VehicleManager.h"

#include <array>

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Instantiate.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "progress/SaveLoadSystem.h"
#include "progress/ShopPopup.h"
#include "progress/SpinnerPopup.h"
#include "vehicle/VehicleController.h"

namespace rw {

RW_REFLECT(VehicleManager) {
    Field("vehicleSo", &VehicleManager::vehicleSo);
    Field("vehicleParent", &VehicleManager::vehicleParent);
    Field("shopPopup", &VehicleManager::shopPopup);
}

namespace {
// A name's position here is the index into the shop's materyaller, so "Cars_Blue" at 1 takes the
// second material there. Reordering one list alone would give vehicles the wrong paint.
constexpr std::array<std::string_view, 13> PaletteNames = {
    "Cars_Black", "Cars_Blue", "Cars_BlueDark",  "Cars_Brown",  "Cars_Gray",  "Cars_Green",  "Cars_Orange",
    "Cars_Pink",  "Cars_Red",  "Cars_Turquoise", "Cars_Violet", "Cars_White", "Cars_Yellow",
};
// GetAllVehicles returns a reference, so its empty answer has to outlive the call.
const std::vector<AssetRef<Vehicle>> NoVehicles;

const std::vector<AssetRef<Material>>* PaletteOf(const ShopPopup& shop) {
    return &shop.materyaller;
}

std::string TextOf(const AssetRef<Material>* material) {
    return material && *material ? (*material)->ToString() : "";
}

}  // namespace

void VehicleManager::Awake() {
    ClaimSingleInstance(*this, Instance);
}

void VehicleManager::OnEnable() {
    ShopPopup::OnVehicleSelected.Subscribe<&VehicleManager::UpdateVehicle>(this);
    SpinnerPopup::OnRandomVehicleUsed.Subscribe<&VehicleManager::UpdateVehicle>(this);
}

void VehicleManager::OnDisable() {
    ShopPopup::OnVehicleSelected.Unsubscribe<&VehicleManager::UpdateVehicle>(this);
    SpinnerPopup::OnRandomVehicleUsed.Unsubscribe<&VehicleManager::UpdateVehicle>(this);
}

void VehicleManager::Start() {
    // A manager that does not hold Instance stops here; otherwise the vehicle would be spawned and
    // the level pre-start run twice.
    if (Instance.Get() != this) {
        return;
    }
    CreateVehicle();
    LevelManager::LevelPreStart();
}

void VehicleManager::UpdateVehicle() {
    if (vehicleParent) {
        SceneObject& parent = vehicleParent->gameObject();
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            Destroy(parent.Child(i));
        }
    }
    CreateVehicle();
}

void VehicleManager::CreateVehicle() {
    const Vehicle* vehicle = GetSelectedVehicle();
    if (vehicle == nullptr) {
        Log::Error("VehicleManager: no selected vehicle in the catalogue; nothing is spawned.");
        return;
    }
    if (!vehicle->vehicleTemplate || !vehicleParent) {
        Log::Error("VehicleManager: vehicle \"" + vehicle->vehicleId +
                   "\" has no vehicleTemplate, or vehicleParent is not set; nothing is spawned.");
        return;
    }
    SceneObject* spawned = Instantiate(*vehicle->vehicleTemplate, &vehicleParent->gameObject());
    if (spawned == nullptr) {
        return;
    }
    spawned->AddComponent<VehicleController>();

    MeshRenderer* body = BodyRenderer();
    // The second paint is optional: without it, a save store or a renderer, the vehicle keeps its
    // template's material. The first paint is looked up for the log alone.
    const AssetRef<Material>* first = PaintMaterial(*vehicle, 0);
    const AssetRef<Material>* second = PaintMaterial(*vehicle, 1);
    const bool secondInUse = SaveLoadSystem::Instance && SaveLoadSystem::Instance->RenkSecilmisMi();
    Log::Info("--> Renk ayarlanıyor : " + (body ? body->ToString() : std::string()));
    Log::Info(std::string("--> Renk ayarlanıyor...: ") + (secondInUse ? "True" : "False"));
    Log::Info("--> Renk Eski : " + TextOf(first));
    Log::Info("--> Renk Yeni : " + TextOf(second));
    if (secondInUse && body && second) {
        body->material = *second;
        Log::Info("Yenisi ayarlandı...");
    }
    StartRoutine(RenkDegistir());
}

Routine VehicleManager::RenkDegistir() {
    co_await WaitForSeconds{RepaintDelay};
    const Vehicle* vehicle = GetSelectedVehicle();
    MeshRenderer* body = BodyRenderer();
    const AssetRef<Material>* second = vehicle ? PaintMaterial(*vehicle, 1) : nullptr;
    if (body && second && SaveLoadSystem::Instance && SaveLoadSystem::Instance->RenkSecilmisMi()) {
        body->material = *second;
        Log::Info("Yenisi ayarlandı...");
    }
}

MeshRenderer* VehicleManager::BodyRenderer() const {
    if (!vehicleParent) {
        return nullptr;
    }
    SceneObject* object = &vehicleParent->gameObject();
    // Three steps down: from the parent to the vehicle, to its first child, to that child's first
    // child. A missing child ends the walk with a null object.
    for (int depth = 0; depth < 3 && object != nullptr; ++depth) {
        object = object->Child(0);
    }
    MeshRenderer* body = object ? object->GetComponent<MeshRenderer>() : nullptr;
    if (body == nullptr) {
        Log::Error(
            "VehicleManager: the vehicle has no MeshRenderer on the first child of its first child; it keeps "
            "its template's paint.");
    }
    return body;
}

const std::vector<AssetRef<Material>>* VehicleManager::Palette() const {
    return shopPopup ? PaletteOf(*shopPopup) : nullptr;
}

const AssetRef<Material>* VehicleManager::PaintMaterial(const Vehicle& vehicle, size_t index) const {
    const std::vector<AssetRef<Material>>* palette = Palette();
    if (palette == nullptr || index >= vehicle.VehicleMaterials.size() || !vehicle.VehicleMaterials[index]) {
        return nullptr;
    }
    // The vehicle's material supplies just a name; the pointer returned leads into the palette and
    // holds while that vector is unchanged. An unknown name gives entry 0, the palette's first
    // material, whereas an entry beyond a shorter palette gives nullptr.
    const auto entry = static_cast<size_t>(renkSirasiGetir(vehicle.VehicleMaterials[index]->ToString()));
    return entry < palette->size() ? &(*palette)[entry] : nullptr;
}

const Vehicle* VehicleManager::GetSelectedVehicle() const {
    if (!vehicleSo || !SaveLoadSystem::Instance) {
        return nullptr;
    }
    return vehicleSo->GetSelectedVehicle(SaveLoadSystem::Instance->GetSelectedVehicleId());
}

const std::vector<AssetRef<Vehicle>>& VehicleManager::GetAllVehicles() const {
    return vehicleSo ? vehicleSo->GetAllVehicles() : NoVehicles;
}

const Vehicle* VehicleManager::GetVehicleById(std::string_view vehicleId) const {
    return vehicleSo ? vehicleSo->GetVehicleById(vehicleId) : nullptr;
}

std::vector<const Vehicle*> VehicleManager::GetVehiclesByGroup(Vehicle::VehicleGroup group) const {
    return vehicleSo ? vehicleSo->GetVehicleByGroupId(group) : std::vector<const Vehicle*>();
}

std::vector<const Vehicle*> VehicleManager::GetLockedVehiclesByGroup(Vehicle::VehicleGroup group) const {
    return vehicleSo ? vehicleSo->GetLockedVehicleByGroupId(group) : std::vector<const Vehicle*>();
}

int VehicleManager::renkSirasiGetir(std::string_view renk) {
    // Without a space, find gives npos and the whole text is kept. Names are compared in full, so
    // "Cars_BlueDark (Material)" is 2 and not the 1 of "Cars_Blue".
    const std::string_view name = renk.substr(0, renk.find(' '));
    for (size_t i = 0; i < PaletteNames.size(); ++i) {
        if (PaletteNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace rw

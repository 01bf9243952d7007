#include "progress/SaveLoadSystem.h"

#include <algorithm>

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SpinnerPopup.h"
#include "progress/VehicleManager.h"

namespace rw {

RW_REFLECT(SaveLoadSystem) {}

namespace {
const std::string NoVehicleId;
}  // namespace

KeyValueStore& SaveLoadSystem::Store() { return KeyValueStore::Current(); }

void SaveLoadSystem::Awake() {
    if (!ClaimSingleInstance(*this, Instance)) {
        return;
    }
    GetVehicles();
}

void SaveLoadSystem::OnEnable() {
    LevelManager::OnLevelComplete.Subscribe<&SaveLoadSystem::OnLevelComplete>(this);
    SpinnerPopup::OnSpinnerRewardGranted.Subscribe<&SaveLoadSystem::ResetCollectedKeys>(this);
    AdManager::OnRewardGranted.Subscribe<&SaveLoadSystem::RewardGrant>(this);
}

void SaveLoadSystem::OnDisable() {
    LevelManager::OnLevelComplete.Unsubscribe<&SaveLoadSystem::OnLevelComplete>(this);
    SpinnerPopup::OnSpinnerRewardGranted.Unsubscribe<&SaveLoadSystem::ResetCollectedKeys>(this);
    AdManager::OnRewardGranted.Unsubscribe<&SaveLoadSystem::RewardGrant>(this);
}

int32_t SaveLoadSystem::GetLevel() const { return Store().GetInt(LEVEL, 1); }

void SaveLoadSystem::SetLevel() { Store().SetInt(LEVEL, Store().GetInt(LEVEL, 1) + 1); }

int32_t SaveLoadSystem::GetCollectedKeys() const { return Store().GetInt(KEYS, 0); }

void SaveLoadSystem::SetCollectedKeys() { Store().SetInt(KEYS, GetCollectedKeys() + 1); }

void SaveLoadSystem::ResetCollectedKeys() { Store().SetInt(KEYS, 0); }

int32_t SaveLoadSystem::GetCoin() const { return Store().GetInt(COIN, 0); }

void SaveLoadSystem::SetCoin(int32_t amount) { Store().SetInt(COIN, GetCoin() + amount); }

void SaveLoadSystem::RenkAlindiAzalt(int32_t amount) { Store().SetInt(COIN, GetCoin() - amount); }

void SaveLoadSystem::GetVehicles() {
    const std::string text = Store().GetString(VEHICLES, "");
    if (text.empty()) {
        InitVehicles();
        return;
    }
    std::string error;
    std::optional<VehiclesPP> loaded = VehiclesPP::FromJsonText(text, &error);
    if (!loaded) {
        Log::Error("The saved vehicle list cannot be read (" + error + "); it is kept under \"" +
                   UNREADABLE_VEHICLES + "\" and a fresh list takes its place.");
        Store().SetString(UNREADABLE_VEHICLES, text);
        InitVehicles();
        return;
    }
    _vehicles = std::move(*loaded);
    const bool grew = AddMissingCatalogueVehicles();
    const bool reselected = EnsureOneSelected();
    if (grew || reselected) {
        SetVehicles();
    }
}

void SaveLoadSystem::InitVehicles() {
    _vehicles = VehiclesPP();
    if (VehicleManager* manager = VehicleManager::Instance.Get()) {
        for (const AssetRef<Vehicle>& vehicle : manager->GetAllVehicles()) {
            if (vehicle) {
                _vehicles.listVehicle.push_back(VehiclesAttr{vehicle->vehicleId});
            }
        }
    } else {
        Log::Error("SaveLoadSystem: no vehicle manager exists yet, so the vehicle list is seeded empty; the scene "
                   "must create the vehicle manager before the save store.");
    }
    if (VehiclesAttr* starter = Find(StarterVehicleId)) {
        starter->isBought = true;
        starter->isSelected = true;
        starter->renkAlindiMi = false;
        starter->renkSecildiMi = false;
    } else if (!_vehicles.listVehicle.empty()) {
        VehiclesAttr& first = _vehicles.listVehicle.front();
        Log::Warning("The vehicle catalogue has no vehicle \"" + std::string(StarterVehicleId) +
                     "\"; a new player gets vehicle \"" + first.vehicleId + "\" instead.");
        first.isBought = true;
        first.isSelected = true;
    }
    SetVehicles();
}

bool SaveLoadSystem::AddMissingCatalogueVehicles() {
    VehicleManager* manager = VehicleManager::Instance.Get();
    if (manager == nullptr) {
        return false;
    }
    bool grew = false;
    for (const AssetRef<Vehicle>& vehicle : manager->GetAllVehicles()) {
        if (vehicle && Find(vehicle->vehicleId) == nullptr) {
            _vehicles.listVehicle.push_back(VehiclesAttr{vehicle->vehicleId});
            grew = true;
        }
    }
    return grew;
}

bool SaveLoadSystem::EnsureOneSelected() {
    if (Selected() != nullptr || _vehicles.listVehicle.empty()) {
        return false;
    }
    VehiclesAttr* choice = Find(StarterVehicleId);
    if (choice == nullptr || !choice->isBought) {
        auto owned = std::find_if(_vehicles.listVehicle.begin(), _vehicles.listVehicle.end(),
                                  [](const VehiclesAttr& entry) { return entry.isBought; });
        if (owned != _vehicles.listVehicle.end()) {
            choice = &*owned;
        }
    }
    if (choice == nullptr) {
        choice = &_vehicles.listVehicle.front();
    }
    Log::Warning("The saved vehicle list had no selected vehicle; vehicle \"" + choice->vehicleId +
                 "\" is selected.");
    choice->isSelected = true;
    return true;
}

void SaveLoadSystem::SetVehicles() { Store().SetString(VEHICLES, _vehicles.ToJsonText()); }

VehiclesAttr* SaveLoadSystem::Selected() {
    return const_cast<VehiclesAttr*>(static_cast<const SaveLoadSystem*>(this)->Selected());
}

const VehiclesAttr* SaveLoadSystem::Selected() const {
    for (const VehiclesAttr& entry : _vehicles.listVehicle) {
        if (entry.isSelected) {
            return &entry;
        }
    }
    return nullptr;
}

VehiclesAttr* SaveLoadSystem::Find(std::string_view vehicleId) {
    return const_cast<VehiclesAttr*>(static_cast<const SaveLoadSystem*>(this)->Find(vehicleId));
}

const VehiclesAttr* SaveLoadSystem::Find(std::string_view vehicleId) const {
    for (const VehiclesAttr& entry : _vehicles.listVehicle) {
        if (entry.vehicleId == vehicleId) {
            return &entry;
        }
    }
    return nullptr;
}

VehiclesAttr* SaveLoadSystem::FindForCommand(std::string_view vehicleId, std::string_view command) {
    VehiclesAttr* entry = Find(vehicleId);
    if (entry == nullptr) {
        Log::Warning(std::string(command) + ": no saved vehicle has the id \"" + std::string(vehicleId) +
                     "\"; nothing changed.");
    }
    return entry;
}

const std::string& SaveLoadSystem::GetSelectedVehicleId() const {
    const VehiclesAttr* selected = Selected();
    return selected ? selected->vehicleId : NoVehicleId;
}

void SaveLoadSystem::SelectVehicle(std::string_view vehicleId) {
    VehiclesAttr* target = FindForCommand(vehicleId, "SelectVehicle");
    if (target == nullptr) {
        return;
    }
    if (VehiclesAttr* current = Selected()) {
        current->isSelected = false;
    }
    target->isSelected = true;
    SetVehicles();
}

void SaveLoadSystem::BuyVehicleById(std::string_view vehicleId) {
    VehiclesAttr* target = FindForCommand(vehicleId, "BuyVehicleById");
    if (target == nullptr) {
        return;
    }
    target->isBought = true;
    SetVehicles();
}

bool SaveLoadSystem::IsBoughtByVehicleId(std::string_view vehicleId) const {
    const VehiclesAttr* entry = Find(vehicleId);
    return entry != nullptr && entry->isBought;
}

std::vector<std::string> SaveLoadSystem::GetLockedVehicles() const {
    std::vector<std::string> locked;
    for (const VehiclesAttr& entry : _vehicles.listVehicle) {
        if (!entry.isBought) {
            locked.push_back(entry.vehicleId);
        }
    }
    return locked;
}

void SaveLoadSystem::UnlockAllVehicles() {
    for (VehiclesAttr& entry : _vehicles.listVehicle) {
        entry.isBought = true;
    }
    SetVehicles();
}

bool SaveLoadSystem::RenkSatinAlinmisMi() const {
    const VehiclesAttr* selected = Selected();
    return selected != nullptr && selected->renkAlindiMi;
}

bool SaveLoadSystem::RenkSatinAlinmisMi(std::string_view vehicleId) const {
    const VehiclesAttr* entry = Find(vehicleId);
    return entry != nullptr && entry->renkAlindiMi;
}

bool SaveLoadSystem::RenkSecilmisMi() const {
    const VehiclesAttr* selected = Selected();
    return selected != nullptr && selected->renkSecildiMi;
}

void SaveLoadSystem::RengiSatinAl() {
    if (VehiclesAttr* selected = Selected()) {
        selected->renkAlindiMi = true;
        SetVehicles();
    }
}

void SaveLoadSystem::YeniRenkSecildi() {
    if (VehiclesAttr* selected = Selected()) {
        selected->renkSecildiMi = true;
        SetVehicles();
    }
}

void SaveLoadSystem::EskiRenkSecildi() {
    if (VehiclesAttr* selected = Selected()) {
        selected->renkSecildiMi = false;
        SetVehicles();
    }
}

void SaveLoadSystem::OnLevelComplete() {
    SetLevel();
    SetCoin(LevelManager::GetCoinOnComplete());
    SetCollectedKeys();
}

void SaveLoadSystem::RewardGrant(AdManager::RewardType rewardType) {
    if (rewardType == AdManager::RewardType::Bonus3X) {
        SetCoin(2 * LevelManager::GetCoinOnComplete());
    }
    LevelManager::LevelPreStart();
}

}  // namespace rw

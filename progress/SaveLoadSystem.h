#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/VehiclesPP.h"
#include "services/AdManager.h"

namespace rw {

class KeyValueStore;

// The player's lasting progress: the level to play, coins, keys and the state of every vehicle, all in the settings
// store and written at once on every change. (The sound and vibration switches keep their own keys there.)
class SaveLoadSystem : public Component {
public:
    static inline Ref<SaveLoadSystem> Instance;

    int32_t GetLevel() const;
    int32_t GetCollectedKeys() const;
    void SetCollectedKeys();
    void ResetCollectedKeys();
    int32_t GetCoin() const;
    // Adds `amount` to the balance; it never replaces it.
    void SetCoin(int32_t amount);
    // Takes `amount` from the balance, unchecked: the shop checks first.
    void RenkAlindiAzalt(int32_t amount);

    const std::string& GetSelectedVehicleId() const;
    const std::string& GetSelectedVehicle() const { return GetSelectedVehicleId(); }
    void SelectVehicle(std::string_view vehicleId);
    void BuyVehicleById(std::string_view vehicleId);
    bool IsBoughtByVehicleId(std::string_view vehicleId) const;
    std::vector<std::string> GetLockedVehicles() const;
    void UnlockAllVehicles();
    bool RenkSatinAlinmisMi() const;
    bool RenkSatinAlinmisMi(std::string_view vehicleId) const;
    bool RenkSecilmisMi() const;
    void RengiSatinAl();
    void YeniRenkSecildi();
    void EskiRenkSecildi();

    // The in-memory list, as the store mirrors it (tests and traces read it).
    const VehiclesPP& vehicles() const { return _vehicles; }

    // The vehicle a new player owns and drives.
    static constexpr std::string_view StarterVehicleId = "13";
    // The settings-store key of the level to play, for whoever sets it before the game starts (`--level`).
    static constexpr const char* LevelKey = "Level";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr const char* LEVEL = LevelKey;
    static constexpr const char* VEHICLES = "Vehicles";
    static constexpr const char* KEYS = "Keys";
    static constexpr const char* COIN = "Coin";
    // Where a stored list that cannot be read is kept, so nothing the player had is thrown away.
    static constexpr const char* UNREADABLE_VEHICLES = "Vehicles.unreadable";

    static KeyValueStore& Store();

    void SetLevel();
    void SetVehicles();
    void GetVehicles();
    void InitVehicles();
    // Brings an older list up to the catalogue: new vehicles join locked, and some vehicle is always selected.
    bool AddMissingCatalogueVehicles();
    bool EnsureOneSelected();

    void OnLevelComplete();
    void RewardGrant(AdManager::RewardType rewardType);

    VehiclesAttr* Selected();
    const VehiclesAttr* Selected() const;
    VehiclesAttr* Find(std::string_view vehicleId);
    const VehiclesAttr* Find(std::string_view vehicleId) const;
    // The entry, or nullptr with a warning naming the command that could not act.
    VehiclesAttr* FindForCommand(std::string_view vehicleId, std::string_view command);

    VehiclesPP _vehicles;
};

}  // namespace rw

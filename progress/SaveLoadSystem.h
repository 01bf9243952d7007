#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/store/KeyValueStore.h"
#include "progress/VehiclesPP.h"
#include "services/AdManager.h"

namespace rw {

// The player's lasting progress: the level to play, coins, keys and the state of every vehicle, all in the settings
// store and written at once on every change. (The sound and vibration switches keep their own keys there.)
//
// The counters never wrap: they stop at the ends of 32-bit integers. Whatever the store holds is read for what it
// plainly means and repaired at creation (a level saved as the real 7.0 is level 7; a negative level is 1); what
// cannot be read is reported and kept under "KEY.unreadable", never thrown away.
class SaveLoadSystem : public Component {
public:
    static inline Ref<SaveLoadSystem> Instance;

    // Every change made while the returned guard lives is saved together with the others or not at all, when it
    // goes out of scope: a purchase (its coins and its paint), the spinner's prize (the keys and the vehicle).
    // The store's own rewards (a completed level, a rewarded video) already save this way. Guards nest.
    [[nodiscard]] KeyValueStore::Transaction BeginTransaction();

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
    static KeyValueStore& Store();

    void SetLevel();
    void SetVehicles();
    void GetVehicles();
    void InitVehicles();
    // Brings an older or damaged list up to the catalogue; saves it when anything changed.
    void RepairVehicles(bool damaged);
    // Reads "Level", "Coin" and "Keys" for what they plainly mean and saves them back as whole numbers.
    void RepairCounters();
    void RepairCounter(const char* key, int32_t lowest, int32_t fallback);
    // Keeps a stored value the game cannot use under "KEY.unreadable" (or "KEY.unreadable.2", ...: nothing kept
    // earlier is overwritten); returns the key it went to, or empty when none was free.
    std::string KeepAside(std::string_view key, const KeyValueStore::Value& value);
    std::vector<std::string> CatalogueIds() const;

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

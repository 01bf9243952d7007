/*
 * Loads the player's level, coins, keys and vehicle list at creation, repairs what it finds, and
 * writes every later change back to the settings store. The counters have no copy here: each
 * getter reads the store, and each change reads, adds and writes. The vehicle list is held in
 * `_vehicles` instead, and the commands that change it end in SetVehicles, which saves the whole
 * list as one text. While the component is enabled, finished levels, granted ad rewards and
 * spinner prizes reach it as events. The vehicle manager has to exist before Awake, since a fresh
 * list is seeded from its catalogue.
 */
#include "progress/SaveLoadSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SpinnerPopup.h"
#include "progress/VehicleManager.h"
#include "progress/VehiclesRepair.h"

namespace rw {

RW_REFLECT(SaveLoadSystem) {}

namespace {

// GetSelectedVehicleId returns a reference, so its empty answer needs a string that outlives the
// call.
const std::string NoVehicleId;

// How many values of one key are kept aside at most ("Level.unreadable" ... "Level.unreadable.20").
constexpr int MaxKeptAside = 20;

// Callers add or subtract in 64 bits first, so the sum itself cannot overflow: 2147483647 + 1
// arrives here whole and comes back as 2147483647.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string Describe(const KeyValueStore::Value& value) {
    if (const float* real = std::get_if<float>(&value)) {
        std::ostringstream text;
        text << "the real number " << *real;
        return text.str();
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        // A text longer than 40 characters is cut to its first 37 plus the dots, which keeps a
        // damaged vehicle list from flooding the log.
        return "the text \"" + (text->size() > 40 ? text->substr(0, 37) + "..." : *text) + "\"";
    }
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return std::to_string(*number);
    }
    return "nothing";
}

// The whole number a stored value plainly means: a whole-valued real, or a text of digits.
std::optional<int64_t> WholeNumber(const KeyValueStore::Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return *number;
    }
    if (const float* real = std::get_if<float>(&value)) {
        // 7.0 gives 7, while 7.5, infinity and NaN give nothing. The size limit keeps the cast
        // within 64 bits, as casting a larger real is undefined.
        if (std::isfinite(*real) && std::trunc(*real) == *real && std::fabs(*real) < 1e18f) {
            return static_cast<int64_t>(*real);
        }
        return std::nullopt;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        const std::string_view digits = *text;
        int64_t number = 0;
        const auto [stop, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The number has to use up the whole text: "12" and "-3" are read, "12a" and " 12" are
        // not. A number too long for 64 bits comes back as a failure.
        if (failure == std::errc() && stop == digits.data() + digits.size() && !digits.empty()) {
            return number;
        }
    }
    return std::nullopt;
}

std::string Joined(const std::vector<std::string>& notes) {
    std::string joined;
    for (const std::string& note : notes) {
        joined += (joined.empty() ? "" : "; ") + note;
    }
    return joined;
}

}  // namespace

KeyValueStore& SaveLoadSystem::Store() {
    return KeyValueStore::Current();
}

KeyValueStore::Transaction SaveLoadSystem::BeginTransaction() {
    return KeyValueStore::Transaction(Store());
}

void SaveLoadSystem::Awake() {
    // An instance that fails to claim the place stops here, before it reads or repairs anything in
    // the store.
    if (!ClaimSingleInstance(*this, Instance)) {
        return;
    }
    // Repairs made at the start land together, so a kill in the middle never leaves half of them.
    KeyValueStore::Transaction repairs(Store());
    RepairCounters();
    GetVehicles();
}

void SaveLoadSystem::OnEnable() {
    // OnDisable takes back exactly these three subscriptions; a handler added here needs its
    // counterpart there, or the event would go on calling a disabled component.
    LevelManager::OnLevelComplete.Subscribe<&SaveLoadSystem::OnLevelComplete>(this);
    SpinnerPopup::OnSpinnerRewardGranted.Subscribe<&SaveLoadSystem::ResetCollectedKeys>(this);
    AdManager::OnRewardGranted.Subscribe<&SaveLoadSystem::RewardGrant>(this);
}

void SaveLoadSystem::OnDisable() {
    LevelManager::OnLevelComplete.Unsubscribe<&SaveLoadSystem::OnLevelComplete>(this);
    SpinnerPopup::OnSpinnerRewardGranted.Unsubscribe<&SaveLoadSystem::ResetCollectedKeys>(this);
    AdManager::OnRewardGranted.Unsubscribe<&SaveLoadSystem::RewardGrant>(this);
}

int32_t SaveLoadSystem::GetLevel() const {
    return Store().GetInt(LEVEL, 1);
}

void SaveLoadSystem::SetLevel() {
    // With nothing saved the level counts as 1, as in GetLevel, so the first completed level
    // stores 2.
    Store().SetInt(LEVEL, Saturated(int64_t{Store().GetInt(LEVEL, 1)} + 1));
}

int32_t SaveLoadSystem::GetCollectedKeys() const {
    return Store().GetInt(KEYS, 0);
}

void SaveLoadSystem::SetCollectedKeys() {
    // Adds a single key to the count; despite the name, no count is set from outside.
    Store().SetInt(KEYS, Saturated(int64_t{GetCollectedKeys()} + 1));
}

void SaveLoadSystem::ResetCollectedKeys() {
    Store().SetInt(KEYS, 0);
}

int32_t SaveLoadSystem::GetCoin() const {
    return Store().GetInt(COIN, 0);
}

void SaveLoadSystem::SetCoin(int32_t amount) {
    Store().SetInt(COIN, Saturated(int64_t{GetCoin()} + amount));
}

void SaveLoadSystem::RenkAlindiAzalt(int32_t amount) {
    Store().SetInt(COIN, Saturated(int64_t{GetCoin()} - amount));
}

void SaveLoadSystem::RepairCounters() {
    // Level 0 is the designers' test level, reached by saving 0; only a negative level is nothing.
    RepairCounter(LEVEL, 0, 1);
    // Any 32-bit balance is accepted, negative ones too, because RenkAlindiAzalt may take the
    // coins below zero.
    RepairCounter(COIN, std::numeric_limits<int32_t>::min(), 0);
    RepairCounter(KEYS, 0, 0);
}

// An absent key stays absent, a value that is no 32-bit whole number is moved aside, and anything
// else ends up stored as an integer no lower than `lowest`. `fallback` has to equal the default of
// the key's getter, because the unreadable case only deletes the key and leaves the getter to
// supply the number.
void SaveLoadSystem::RepairCounter(const char* key, int32_t lowest, int32_t fallback) {
    const KeyValueStore::Value stored = Store().Get(key);
    if (std::holds_alternative<std::monostate>(stored)) {
        return;
    }
    const std::string name = std::string("\"") + key + "\"";
    const std::optional<int64_t> number = WholeNumber(stored);
    // The range is checked on the 64-bit number, before the cast below could change it: the text
    // "3000000000" is a whole number but is still turned away here.
    if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
        const std::string keptAs = KeepAside(key, stored);
        Store().DeleteKey(key);
        Log::Error("The saved " + name + " holds " + Describe(stored) + ", which is no 32-bit whole number; " +
                   (keptAs.empty() ? std::string("it could not be kept") : "it is kept under \"" + keptAs + "\"") +
                   " and the game goes on from " + std::to_string(fallback) + ".");
        return;
    }
    int32_t value = static_cast<int32_t>(*number);
    if (!std::holds_alternative<int32_t>(stored)) {
        Log::Warning("The saved " + name + " was stored as " + Describe(stored) + "; it is read as " +
                     std::to_string(value) + " and saved as a whole number.");
    }
    if (value < lowest) {
        Log::Warning("The saved " + name + " was " + std::to_string(value) + ", below " + std::to_string(lowest) +
                     "; it is set to " + std::to_string(fallback) + ".");
        value = fallback;
    }
    // The second test holds only when the fallback replaced a value that was too low. A level
    // stored as the text "12" is written back as the integer 12, the integer -3 becomes 1, and the
    // integer 12 causes no write.
    if (!std::holds_alternative<int32_t>(stored) || value != *number) {
        Store().SetInt(key, value);
    }
}

std::string SaveLoadSystem::KeepAside(std::string_view key, const KeyValueStore::Value& value) {
    for (int copy = 1; copy <= MaxKeptAside; ++copy) {
        std::string aside = std::string(key) + ".unreadable" + (copy == 1 ? std::string() : "." + std::to_string(copy));
        if (!Store().HasKey(aside)) {
            // A failed write also gives an empty name, so the caller's log line does not claim a
            // copy that was never made.
            return Store().Set(aside, value) ? aside : std::string();
        }
        // The same damaged value met again shares its earlier copy and does not use up another of
        // the limited names.
        if (Store().Get(aside) == value) {
            return aside;
        }
    }
    return {};
}

void SaveLoadSystem::GetVehicles() {
    const KeyValueStore::Value stored = Store().Get(VEHICLES);
    const std::string* text = std::get_if<std::string>(&stored);
    // No entry or an empty text means a new player, so the list is seeded without an error and
    // nothing is kept aside.
    if (std::holds_alternative<std::monostate>(stored) || (text != nullptr && text->empty())) {
        InitVehicles();
        return;
    }
    // A number stored under this key becomes a reading with no list and one problem, and so takes
    // the same path as a text that cannot be read.
    const VehiclesPP::Reading reading =
        text != nullptr ? VehiclesPP::Read(*text)
                        : VehiclesPP::Reading{std::nullopt, {"it is stored as " + Describe(stored) + ", not a text"}};
    // The copy has to be made now, since both ways onward can overwrite the key through
    // SetVehicles. Problems may come with a usable list, so the original is kept in that case too.
    const std::string keptAs = reading.problems.empty() ? std::string() : KeepAside(VEHICLES, stored);
    const std::string kept = keptAs.empty() ? std::string("could not be kept") : "is kept under \"" + keptAs + "\"";
    if (!reading.list) {
        Log::Error("The saved vehicle list cannot be read (" + Joined(reading.problems) + "); it " + kept +
                   " and a fresh list takes its place.");
        InitVehicles();
        return;
    }
    if (!reading.problems.empty()) {
        Log::Error("The saved vehicle list had members that could not be read as they stood (" +
                   Joined(reading.problems) + "); the text as it was " + kept + ", and the list is saved as read.");
    }
    _vehicles = *reading.list;
    // A list read with problems is saved even if the repair finds nothing more to change;
    // otherwise the damaged text would stay in the store and be reported at each start.
    RepairVehicles(!reading.problems.empty());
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
        Log::Error(
            "SaveLoadSystem: no vehicle manager exists yet, so the vehicle list is seeded empty; the scene "
            "must create the vehicle manager before the save store.");
    }
    // The lookup runs on the list just seeded. If the starter is not in the catalogue, the first
    // vehicle takes its role; an empty list is saved with nothing bought or selected.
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

// Gives the ids in catalogue order, skipping empty references as InitVehicles does; without a
// vehicle manager the result is empty.
std::vector<std::string> SaveLoadSystem::CatalogueIds() const {
    std::vector<std::string> ids;
    if (VehicleManager* manager = VehicleManager::Instance.Get()) {
        for (const AssetRef<Vehicle>& vehicle : manager->GetAllVehicles()) {
            if (vehicle) {
                ids.push_back(vehicle->vehicleId);
            }
        }
    }
    return ids;
}

void SaveLoadSystem::RepairVehicles(bool damaged) {
    const VehiclesRepair::Outcome outcome = VehiclesRepair::Repair(_vehicles, CatalogueIds(), StarterVehicleId);
    for (const std::string& note : outcome.notes) {
        Log::Warning(note);
    }
    // A list that was read cleanly and needed no repair is not written again.
    if (damaged || outcome.changed) {
        SetVehicles();
    }
}

void SaveLoadSystem::SetVehicles() {
    Store().SetString(VEHICLES, _vehicles.ToJsonText());
}

VehiclesAttr* SaveLoadSystem::Selected() {
    // The cast to const picks the const overload, without which this method would call itself
    // forever. Casting the result back is allowed because this overload runs only on a non-const
    // object.
    return const_cast<VehiclesAttr*>(static_cast<const SaveLoadSystem*>(this)->Selected());
}

// The first entry marked as selected wins. The pointer leads into the list itself, so it must not
// be kept across anything that adds or removes entries.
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

// Empty when no entry is selected. Otherwise the reference is to the id inside the list, so copy
// it if it must outlast a change of the list.
const std::string& SaveLoadSystem::GetSelectedVehicleId() const {
    const VehiclesAttr* selected = Selected();
    return selected ? selected->vehicleId : NoVehicleId;
}

void SaveLoadSystem::SelectVehicle(std::string_view vehicleId) {
    // The target is looked up before the old mark is cleared, so an unknown id leaves the present
    // selection alone. Whether the vehicle is bought is not checked here.
    VehiclesAttr* target = FindForCommand(vehicleId, "SelectVehicle");
    if (target == nullptr) {
        return;
    }
    // Clearing comes before setting, so selecting the vehicle that is already selected leaves it
    // selected.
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
    // Only the ownership changes: no coins are taken and the selection stays, so a caller that
    // charges for the vehicle has to do both within one BeginTransaction guard.
    target->isBought = true;
    SetVehicles();
}

bool SaveLoadSystem::IsBoughtByVehicleId(std::string_view vehicleId) const {
    const VehiclesAttr* entry = Find(vehicleId);
    // An id that is not in the list counts as not bought.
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
    // With no vehicle selected the answer is false, the same as for a selected one without the
    // flag.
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
    // Marks the selected vehicle alone and takes no coins; with nothing selected, nothing is
    // changed or saved.
    if (VehiclesAttr* selected = Selected()) {
        selected->renkAlindiMi = true;
        SetVehicles();
    }
}

void SaveLoadSystem::YeniRenkSecildi() {
    if (VehiclesAttr* selected = Selected()) {
        // Sets the choice without looking at `renkAlindiMi`; EskiRenkSecildi clears the same flag
        // and leaves `renkAlindiMi` as it is.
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
    // One reward: a kill between these writes must not leave the level advanced without its coins and key.
    KeyValueStore::Transaction reward(Store());
    SetLevel();
    SetCoin(LevelManager::GetCoinOnComplete());
    SetCollectedKeys();
}

void SaveLoadSystem::RewardGrant(AdManager::RewardType rewardType) {
    if (rewardType == AdManager::RewardType::Bonus3X) {
        KeyValueStore::Transaction reward(Store());
        // OnLevelComplete adds the level's coins once, so twice the amount on top makes three
        // times: 50 + 100 = 150. Doubling in 64 bits keeps a large amount from overflowing before
        // it is clamped.
        SetCoin(Saturated(2 * int64_t{LevelManager::GetCoinOnComplete()}));
    }
    // Runs for every reward type, not just the tripled coins, and after the guard above has gone
    // out of scope.
    LevelManager::LevelPreStart();
}

}  // namespace rw

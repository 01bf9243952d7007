/*
 * Builds a progress from either of two sources, the line the game prints or the store it leaves on
 * disk, and judges whether one progress can come from another by a single save. Read first has
 * SQLite check the file, then opens it through KeyValueStore and decodes the counters and the
 * vehicle list. It gathers problems as it goes, and returns a progress only when there are none.
 * Follows returns an empty string for an acceptable change and otherwise a reason showing both
 * states.
 */
#include "tests/reliability/harness/SavedProgress.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/store/KeyValueStore.h"
#include "progress/VehiclesPP.h"
#include "tests/support/LogCapture.h"

namespace rw::reliability {

namespace {

std::optional<int32_t> Number(std::string_view text) {
    int32_t value = 0;
    const auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "-70" passes, while an empty text, "12x" or a value
    // beyond 32 bits gives nothing.
    if (failure != std::errc() || stop != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Returns an empty string for a sound file, otherwise what is wrong with it.
std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // can still leave a handle, which has to be closed too.
        const std::string why = sqlite3_errmsg(database);
        sqlite3_close(database);
        return "cannot open for the integrity check: " + why;
    }
    std::string verdict;
    // The callback runs once per result row and appends its text. A sound database gives the
    // single row "ok"; several complaints run together in the verdict. If the statement itself
    // fails, the verdict is not "ok" either, so that is reported as well.
    sqlite3_exec(
        database, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(database);
    return verdict == "ok" ? std::string() : "integrity check: " + verdict;
}

// The integer under `key`, or the problem with it.
int32_t Counter(const KeyValueStore& store, std::string_view key, int32_t fallback,
                std::vector<std::string>& problems) {
    const KeyValueStore::Value value = store.Get(key);
    // A missing key is normal and gives the fallback silently. A value of another type gives the
    // fallback too, but with a problem, so Read can go on and collect further ones.
    if (std::holds_alternative<std::monostate>(value)) {
        return fallback;
    }
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return *number;
    }
    problems.push_back("\"" + std::string(key) + "\" is not stored as a whole number");
    return fallback;
}

}  // namespace

std::string SavedProgress::Text() const {
    std::string text = "Level " + std::to_string(level) + ", Coin " + std::to_string(coin) + ", Keys " +
                       std::to_string(keys) + ", owned";
    for (const std::string& id : owned) {
        text += " " + id;
    }
    // An empty selection is written as "none", which FromSavesLine turns back into an empty
    // string.
    return text + ", selected " + (selected.empty() ? std::string("none") : selected);
}

std::optional<SavedProgress> SavedProgress::FromSavesLine(std::string_view line) {
    constexpr std::string_view Prefix = "saved: ";
    if (!line.starts_with(Prefix)) {
        return std::nullopt;
    }
    line.remove_prefix(Prefix.size());
    SavedProgress progress;
    int parts = 0;
    // "Level 4", "Coin 156", "Keys 1", "owned 13 14", "selected 13", in that order.
    while (!line.empty()) {
        const size_t comma = line.find(", ");
        std::istringstream part{std::string(line.substr(0, comma))};
        // Skips the comma and the blank after it: for "Coin -70, Keys 1" the comma is at 8, so 10
        // characters go and "Keys 1" remains. The last part has no comma and empties the line,
        // which ends the loop.
        line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 2);
        std::string name;
        part >> name;
        std::vector<std::string> values;
        for (std::string value; part >> value;) {
            values.push_back(value);
        }
        ++parts;
        // Handled before the check for exactly one value, because a player can own several
        // vehicles.
        if (name == "owned") {
            progress.owned.insert(values.begin(), values.end());
            continue;
        }
        if (values.size() != 1) {
            return std::nullopt;
        }
        if (name == "selected") {
            progress.selected = values[0] == "none" ? std::string() : values[0];
            continue;
        }
        const std::optional<int32_t> number = Number(values[0]);
        if (!number || (name != "Level" && name != "Coin" && name != "Keys")) {
            return std::nullopt;
        }
        (name == "Level" ? progress.level : name == "Coin" ? progress.coin : progress.keys) = *number;
    }
    // Refuses a line that was cut short: "Level 4, Coin 1" has two parts.
    if (parts != 5) {
        return std::nullopt;
    }
    return progress;
}

// `problems` must come in empty, as an entry from an earlier call would make this one return
// nothing.
std::optional<SavedProgress> SavedProgress::Read(const std::filesystem::path& dataDir,
                                                 std::vector<std::string>& problems) {
    const std::filesystem::path file = KeyValueStore::StoreFileIn(dataDir);
    // Checked on a copy of what is there, before the store's own opening has a chance to repair anything.
    if (std::filesystem::exists(file)) {
        if (const std::string integrity = IntegrityOf(file); !integrity.empty()) {
            problems.push_back(integrity);
        }
    }
    // Has to exist before the store is opened, so that what the opening logs is caught; any such
    // line counts as a problem.
    test::LogCapture log;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
    for (const test::LogCapture::Line& line : log.Lines()) {
        problems.push_back("opening the store said: " + line.text);
    }
    if (store->File().empty()) {
        problems.push_back("the store did not open as a file");
        return std::nullopt;
    }
    SavedProgress progress;
    // The fallbacks are the progress of a store without these keys: level 1, no coins and no keys.
    progress.level = Counter(*store, "Level", 1, problems);
    progress.coin = Counter(*store, "Coin", 0, problems);
    progress.keys = Counter(*store, "Keys", 0, problems);
    const std::string vehicles = store->GetString("Vehicles", "");
    if (vehicles.empty()) {
        // A kill before the first run's seeding: nothing was ever saved.
        return problems.empty() ? std::optional<SavedProgress>(progress) : std::nullopt;
    }
    const VehiclesPP::Reading reading = VehiclesPP::Read(vehicles);
    for (const std::string& problem : reading.problems) {
        problems.push_back("the vehicle list: " + problem);
    }
    if (reading.list) {
        int selected = 0;
        for (const VehiclesAttr& entry : reading.list->listVehicle) {
            if (entry.isBought) {
                progress.owned.insert(entry.vehicleId);
            }
            if (entry.isSelected) {
                ++selected;
                progress.selected = entry.vehicleId;
                if (!entry.isBought) {
                    problems.push_back("the selected vehicle \"" + entry.vehicleId + "\" is not owned");
                }
            }
        }
        // Both none and two or more are problems; with several, `selected` in the progress holds
        // the last one in the list.
        if (selected != 1) {
            problems.push_back(std::to_string(selected) + " vehicles are selected");
        }
    }
    return problems.empty() ? std::optional<SavedProgress>(progress) : std::nullopt;
}

std::string SavedProgress::Follows(const SavedProgress& acknowledged, const SavedProgress& found) {
    if (found == acknowledged) {
        return {};
    }
    const auto why = [&](const std::string& reason) {
        return reason + ": acknowledged " + acknowledged.Text() + ", found " + found.Text();
    };
    // std::includes needs both ranges sorted in the same order, which the sets provide. Past this
    // check the found vehicles contain all the acknowledged ones, and the prize case below relies
    // on that.
    if (!std::includes(found.owned.begin(), found.owned.end(), acknowledged.owned.begin(), acknowledged.owned.end())) {
        return why("an owned vehicle was lost");
    }
    // Widened before subtracting, so that two distant 32-bit counters cannot overflow.
    const int64_t coins = int64_t{found.coin} - acknowledged.coin;
    const bool sameVehicles = found.owned == acknowledged.owned;
    if (found.level == acknowledged.level + 1) {
        // A level's reward: all three move, and nothing else does.
        if (found.keys != acknowledged.keys + 1 || coins < 50 || !sameVehicles) {
            return why("the level moved without its coins and key");
        }
        return {};
    }
    if (found.level != acknowledged.level) {
        return why("the level moved by more than one completion");
    }
    // With Coin at 156, this accepts 256 or 56 as long as the level, keys, vehicles and selection
    // stay the same.
    if (found.keys == acknowledged.keys && sameVehicles && (coins == 100 || coins == -100) &&
        found.selected == acknowledged.selected) {
        return {};  // a bonus video, or a paint bought
    }
    if (found.keys == acknowledged.keys && sameVehicles && coins == 0) {
        return {};  // another vehicle chosen in the shop
    }
    // One more in size means exactly one new vehicle, since none was lost. The keys must end at 0
    // whatever they were before: Keys 2 to 0 with "20" added to 13 and 14 passes.
    if (found.keys == 0 && coins == 0 && found.owned.size() == acknowledged.owned.size() + 1) {
        return {};  // the spinner's prize
    }
    // From here on the change is refused in any case; the tests only pick the reason that
    // describes it best. Coin 156 to 208 with nothing else moved is named as a level's coins
    // without the rest.
    if (found.keys == acknowledged.keys && coins >= 50) {
        return why("a level's coins were saved without its level and key");
    }
    if (found.keys != acknowledged.keys && coins == 0) {
        return why("the keys moved without the level and its coins");
    }
    return why("a change no single save makes");
}

}  // namespace rw::reliability

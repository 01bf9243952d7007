#include "tests/reliability/harness/DataFolder.h"

#include "platform/store/KeyValueStore.h"
#include "progress/VehiclesPP.h"
#include "tests/reliability/harness/GameProcess.h"
#include "tests/support/LogCapture.h"

namespace rw::reliability {

bool PrepareDataFolder(const std::filesystem::path& game, const std::filesystem::path& dataDir,
                       std::vector<std::string>& problems) {
    std::filesystem::create_directories(dataDir);
    if (!std::filesystem::exists(KeyValueStore::StoreFileIn(dataDir))) {
        auto seeding =
            GameProcess::Start({game.string(), "--headless", "--frames", "1", "--data-dir", dataDir.string()},
                               dataDir / "game-errors.txt");
        if (!seeding || seeding->Wait([](std::string_view) {}) != 0) {
            problems.push_back("the first run of the game did not end cleanly (see game-errors.txt)");
            return false;
        }
    }
    test::LogCapture quiet;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(KeyValueStore::StoreFileIn(dataDir));
    VehiclesPP::Reading vehicles = VehiclesPP::Read(store->GetString("Vehicles", ""));
    if (!vehicles.list) {
        problems.push_back("no vehicle list after the first run of the game");
        return false;
    }
    for (VehiclesAttr& entry : vehicles.list->listVehicle) {
        entry.isBought = true;
    }
    return store->SetString("Vehicles", vehicles.list->ToJsonText());
}

}  // namespace rw::reliability

/*
 * Gives a data folder its first store by running the game headless for one frame, and skips that
 * run when the store file already exists.
 */
#include "tests/reliability/harness/DataFolder.h"

#include "platform/store/KeyValueStore.h"
#include "tests/support/ChildProcess.h"

namespace rw::reliability {

bool PrepareDataFolder(const std::filesystem::path& game, const std::filesystem::path& dataDir,
                       std::vector<std::string>& problems) {
    std::filesystem::create_directories(dataDir);
    if (std::filesystem::exists(KeyValueStore::StoreFileIn(dataDir))) {
        return true;
    }
    auto seeding = test::ChildProcess::Start(
        {game.string(), "--headless", "--frames", "1", "--data-dir", dataDir.string()}, dataDir / "game-errors.txt");
    // Wait returns a wait status, so 0 means a normal exit with code 0; a death by signal is
    // refused as well.
    if (!seeding || seeding->Wait([](std::string_view) {}) != 0) {
        problems.push_back("the first run of the game did not end cleanly (see game-errors.txt)");
        return false;
    }
    return true;
}

}  // namespace rw::reliability

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rw::reliability {

// Makes `dataDir` ready for a long autoplayer run: a first run of the game seeds its store, and then every vehicle
// is owned, so the spinner (which needs a locked vehicle) never opens. Until the spinner can be played through by
// its buttons, it would hold the autoplayer at its screen for good. False, with why in `problems`, when the game
// cannot seed the folder.
bool PrepareDataFolder(const std::filesystem::path& game, const std::filesystem::path& dataDir,
                       std::vector<std::string>& problems);

}  // namespace rw::reliability

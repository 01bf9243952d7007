#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rw::reliability {

// Makes `dataDir` ready for a long autoplayer run: a first, short run of the game seeds its store, so every later
// run starts from a vehicle list the game wrote. False, with why in `problems`, when the game cannot seed it.
bool PrepareDataFolder(const std::filesystem::path& game, const std::filesystem::path& dataDir,
                       std::vector<std::string>& problems);

}  // namespace rw::reliability

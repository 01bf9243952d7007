#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rw::reliability {

// The progress a data folder holds: what must survive every kill.
struct SavedProgress {
    int32_t level = 1;
    int32_t coin = 0;
    int32_t keys = 0;
    std::set<std::string> owned;
    std::string selected;

    bool operator==(const SavedProgress&) const = default;
    // "Level 4, Coin 156, Keys 1, owned 13 14, selected 13", as the game's --print-saves lines say it.
    std::string Text() const;

    // From a line of --print-saves ("saved: Level 4, ..."); nothing for any other line.
    static std::optional<SavedProgress> FromSavesLine(std::string_view line);

    // Opens the folder's store as the game would and checks it: it passes SQLite's full integrity check, opens
    // without a word in the log, holds its numbers as whole numbers and a vehicle list that reads cleanly with
    // exactly one selected vehicle, owned. Nothing, with each problem in `problems`, when it does not.
    static std::optional<SavedProgress> Read(const std::filesystem::path& dataDir, std::vector<std::string>& problems);

    // Why `found` cannot follow `acknowledged` (empty when it can): it must be the same, or what one change the game
    // makes in one transaction turns it into (a level's reward moves the level, coins and keys together; a bonus
    // adds coins; a purchase takes 100; the spinner's prize zeroes the keys and adds an owned vehicle). Owned
    // vehicles are never lost.
    static std::string Follows(const SavedProgress& acknowledged, const SavedProgress& found);
};

}  // namespace rw::reliability

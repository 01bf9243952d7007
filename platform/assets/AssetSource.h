#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace rw {

class AssetDatabase;

// What a loader gets: the asset's path, its file, and a way to say that the asset cannot be loaded at all. Errors
// inside a file that still loads (a bad field) go to the log through a ReadContext instead.
class AssetSource {
public:
    AssetSource(AssetDatabase& database, std::string path, std::filesystem::path file)
        : _database(&database), _path(std::move(path)), _file(std::move(file)) {}

    AssetDatabase& database() const { return *_database; }
    // Relative to the assets folder, as references write it: "materials/Cars_Red.json".
    const std::string& path() const { return _path; }
    const std::filesystem::path& file() const { return _file; }
    // The extension in lower case, with its dot: ".png".
    std::string Extension() const;

    // The largest asset file that is read at all; the game's own are far smaller.
    static constexpr uintmax_t MaxFileBytes = 32 * 1024 * 1024;

    // nullopt (and a failure) when the file cannot be read, is larger than MaxFileBytes or is not valid JSON.
    std::optional<std::vector<uint8_t>> ReadBytes();
    std::optional<Json> ReadJson();

    // The asset cannot be loaded: the database reports `reason` once and answers with an empty asset.
    void Fail(std::string reason);
    bool failed() const { return !_failure.empty(); }
    const std::string& failure() const { return _failure; }

private:
    AssetDatabase* _database;
    std::string _path;
    std::filesystem::path _file;
    std::string _failure;
};

}  // namespace rw

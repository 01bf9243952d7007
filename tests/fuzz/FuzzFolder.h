#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/AssetDatabase.h"

namespace rw::fuzz {

// A folder of its own for one fuzzing process, where each input is written as the file a loader reads. Folders of
// the game's own assets can be linked into it, so that a fuzzed level finds its road pieces, meshes and materials.
// Removed when the process ends.
class FuzzFolder {
public:
    // `linked`: names of folders under `linkedFrom` (a folder of the source tree: "assets") to make visible
    // inside ("pieces", "meshes").
    FuzzFolder() = default;
    FuzzFolder(std::string_view linkedFrom, const std::vector<std::string_view>& linked);
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& root() const { return _root; }
    // Writes the input as `relative` and returns its full path.
    std::filesystem::path Write(std::string_view relative, const uint8_t* data, size_t size) const;

private:
    std::filesystem::path _root = Make();

    static std::filesystem::path Make();
};

// An asset database over a fuzz folder, made afresh every so often: what the fuzzed files name is cached there
// (found or not), and millions of inputs would fill the memory with names.
class FreshDatabase {
public:
    explicit FreshDatabase(const std::filesystem::path& root) : _root(root) {}
    AssetDatabase& Get();

private:
    std::filesystem::path _root;
    std::unique_ptr<AssetDatabase> _database;
    size_t _uses = 0;
};

// Quiet logging for the whole process: a fuzzer feeds millions of broken files, each worth an error line.
void SilenceLog();

}  // namespace rw::fuzz

/*
 * Gives a fuzzing process a temporary folder for its inputs, with links to asset folders, and an
 * asset database over it that is replaced at intervals. The root is created before any constructor
 * body runs, then links and inputs go in, and the destructor removes it all.
 */
#include "tests/fuzz/FuzzFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace rw::fuzz {

namespace {

std::filesystem::path TemporaryBase() {
    // Memory, where there is such a folder: a fuzzer writes a file for every input.
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path FuzzFolder::Make() {
    // mkdtemp replaces the six trailing X's in place, so it needs a writable string ending in
    // them.
    std::string pattern = (TemporaryBase() / "roadwright-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

FuzzFolder::FuzzFolder(std::string_view linkedFrom, const std::vector<std::string_view>& linked) {
    const std::filesystem::path from = std::filesystem::path(ROADWRIGHT_SOURCE_DIR) / linkedFrom;
    for (std::string_view folder : linked) {
        std::filesystem::create_directory_symlink(from / folder, _root / folder);
    }
}

AssetDatabase& FreshDatabase::Get() {
    constexpr size_t UsesPerDatabase = 500;
    // The count moves only once a database exists: calls 1 to 500 share the first, and call 501
    // replaces it. References from earlier calls then dangle, so fetch one for each input.
    if (!_database || ++_uses % UsesPerDatabase == 0) {
        _database = std::make_unique<AssetDatabase>(_root);
    }
    return *_database;
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    // Symbolic links are removed, not followed, so the linked assets survive. The error code keeps
    // the destructor from throwing.
    std::filesystem::remove_all(_root, ignored);
}

std::filesystem::path FuzzFolder::Write(std::string_view relative, const uint8_t* data, size_t size) const {
    const std::filesystem::path file = _root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

void SilenceLog() {
    Log::SetStandardErrorEnabled(false);
}

}  // namespace rw::fuzz

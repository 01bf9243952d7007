/*
 * Keeps a scratch folder on disk for one test: the constructor empties and creates it, Write and
 * Read resolve names against it, and the destructor deletes it.
 */
#include "tests/platform/assets/TestFolder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace rw::test {

TestFolder::TestFolder() {
    // The process id keeps test programs running side by side apart, and the counter does so for
    // folders within one process.
    static std::atomic<int> next{0};
    _path = std::filesystem::temp_directory_path() /
            ("roadwright-assets-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TestFolder::~TestFolder() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TestFolder::Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = _path / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string TestFolder::Read(std::string_view relative) const {
    return ReadText(_path / std::string(relative));
}

std::filesystem::path TestData(std::string_view folder) {
    return std::filesystem::path(ROADWRIGHT_SOURCE_DIR) / "tests" / "data" / std::string(folder);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    // An empty file and one that can't be opened both give an empty string.
    text << stream.rdbuf();
    return text.str();
}

}  // namespace rw::test

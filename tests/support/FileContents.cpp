/*
 * Turns what a program left on disk into plain values a test can compare: one file's bytes as a
 * string, or a folder's file names as a sorted set.
 */
#include "tests/support/FileContents.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace rw::test {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // Passing the error code keeps a missing folder from throwing: the iterator then equals the
    // end and the loop is skipped.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

}  // namespace rw::test

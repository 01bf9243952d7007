#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rw::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Writes `text` to `relative`, making folders as needed.
    void Write(std::string_view relative, std::string_view text) const;
    std::string Read(std::string_view relative) const;

private:
    std::filesystem::path _path;
};

// The checked-in test assets: tests/data/<folder>.
std::filesystem::path TestData(std::string_view folder);
std::string ReadText(const std::filesystem::path& file);

}  // namespace rw::test

#pragma once

#include <filesystem>
#include <string_view>

namespace rw::test {

// A fresh folder of its own under the system's temporary folder, removed with everything in it when destroyed.
// Its name is unique, so tests run side by side (ctest -j, or two builds on one machine) never share one. Slashes in
// the prefix (a parameterised test's name) become dashes: the folder is one level below the temporary folder.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "roadwright");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace rw::test

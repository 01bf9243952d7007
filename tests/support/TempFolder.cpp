/*
 * Makes a uniquely named folder for one owner and deletes it with that owner.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

namespace rw::test {

TempFolder::TempFolder(std::string_view prefix) {
    std::string name(prefix);
    std::replace(name.begin(), name.end(), '/', '-');
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp writes the unique letters over the X's in place, so pattern holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder like " + pattern);
    }
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, error);
}

}  // namespace rw::test

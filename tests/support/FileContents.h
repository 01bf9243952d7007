#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace rw::test {

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

// The names of the plain files directly in `folder`; none when it cannot be read.
std::set<std::string> FileNames(const std::filesystem::path& folder);

}  // namespace rw::test

#pragma once

#include <filesystem>
#include <vector>

#include "platform/json/Json.h"

namespace rw::test {

// The records of a trace file the game wrote, one JSON value a line; a line that is not one fails the test and is
// left out.
std::vector<Json> ReadTraceRecords(const std::filesystem::path& file);

}  // namespace rw::test

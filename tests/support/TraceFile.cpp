/*
 * Parses a trace line by line into JSON values, reporting bad lines to the running test.
 */
#include "tests/support/TraceFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace rw::test {

std::vector<Json> ReadTraceRecords(const std::filesystem::path& file) {
    std::vector<Json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::optional<Json> record = ParseJson(line);
        // A non-fatal check, so one bad line does not hide the records after it.
        EXPECT_TRUE(record) << "not one JSON value: " << line;
        if (record) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

}  // namespace rw::test

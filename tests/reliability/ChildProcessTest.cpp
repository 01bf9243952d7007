#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace rw::test {
namespace {

using namespace std::chrono_literals;

// A child that writes its lines in one go hands them over in one read: the lines after the one a reader waited for
// must still reach the next reader, also once the child has gone (the harnesses kill their games right after a line).
TEST(ChildProcessTest, LinesReadTogetherWithTheAwaitedOneReachTheNextReader) {
    std::unique_ptr<ChildProcess> child = ChildProcess::Start({"/bin/sh", "-c", "printf 'ready\\nfirst\\nsecond\\n'"});
    ASSERT_NE(child, nullptr);
    std::vector<std::string> seen;
    const auto awaitReady = [&seen](std::string_view line) {
        seen.emplace_back(line);
        return line == "ready";
    };
    ASSERT_TRUE(child->ReadUntilLine(ChildProcess::Clock::now() + 10s, awaitReady));
    EXPECT_EQ(seen, std::vector<std::string>{"ready"});
    child->Wait([&seen](std::string_view line) { seen.emplace_back(line); });
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "first", "second"}));
}

}  // namespace
}  // namespace rw::test

/*
 * Sends analytics events and checks both places they go: a file with one JSON object per line, and
 * the observers in the process. The sink is global, so the fixture gives it a folder of its own,
 * registers an observer and undoes both afterwards. Tests read the file back while it is still
 * open, which shows that nothing waits in a buffer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/analytics/Analytics.h"
#include "platform/json/Json.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder; a
        // folder left behind under the same id is removed first.
        folder = fs::temp_directory_path() / ("roadwright-analytics-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / Analytics::FileName;
        token = Analytics::AddObserver([this](std::string_view name) { heard.emplace_back(name); });
    }
    void TearDown() override {
        // The observer captures this fixture, so it has to go before the fixture does. The file is
        // closed before its folder is deleted.
        Analytics::RemoveObserver(token);
        Analytics::Close();
        fs::remove_all(folder);
    }
    // Read while the sink is still open: every line must already be on disk.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::optional<Json> parsed = ParseJson(line);
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value. A bad line fails the test and is left out of the result.
            EXPECT_TRUE(parsed) << line;
            if (parsed) {
                lines.push_back(*parsed);
            }
        }
        return lines;
    }

    LogCapture log;
    fs::path folder;
    fs::path file;
    uint64_t token = 0;
    std::vector<std::string> heard;
};

// One line per event, on disk as soon as it is sent, each with the time, this process's session and the name; a
// second session appends.
TEST_F(AnalyticsTest, EachEventIsALineOnDiskWithTimeSessionAndName) {
    ASSERT_TRUE(Analytics::Open(file));
    EXPECT_TRUE(Analytics::LogEvent("LevelStart_001"));
    EXPECT_TRUE(Analytics::LogEvent("LevelComplete_001"));
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "LevelStart_001");
    EXPECT_EQ(lines[1]["name"], "LevelComplete_001");
    EXPECT_EQ(lines[0]["session"], Analytics::sessionId());
    EXPECT_EQ(Analytics::sessionId().size(), 16u);
    const std::string time = lines[0]["time"].get<std::string>();
    // 24 characters ending in Z fit an ISO 8601 time in UTC with milliseconds.
    EXPECT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time.back(), 'Z') << time;
    EXPECT_EQ(heard, (std::vector<std::string>{"LevelStart_001", "LevelComplete_001"}));

    // Closing and opening the same file must keep the two lines already there, so the third event
    // makes three.
    Analytics::Close();
    ASSERT_TRUE(Analytics::Open(file));
    Analytics::LogEvent("LevelFail_002");
    EXPECT_EQ(Lines().size(), 3u);
}

struct NameCase {
    const char* name;
    std::string text;
    bool valid;
};

void PrintTo(const NameCase& value, std::ostream* out) {
    *out << value.name;
}

class AnalyticsNameTest : public AnalyticsTest, public ::testing::WithParamInterface<NameCase> {};

// A name that breaks the rule is reported once, never written and never heard.
TEST_P(AnalyticsNameTest, OnlyNamesOfLettersDigitsAndUnderscoresUpToFortyAreSent) {
    ASSERT_TRUE(Analytics::Open(file));
    EXPECT_EQ(Analytics::IsValidName(GetParam().text), GetParam().valid);
    EXPECT_EQ(Analytics::LogEvent(GetParam().text), GetParam().valid);
    // Sent a second time to tell the outcomes apart: a valid name gives two lines and two calls,
    // while an invalid one still gives a single error.
    Analytics::LogEvent(GetParam().text);
    EXPECT_EQ(Lines().size(), GetParam().valid ? 2u : 0u);
    EXPECT_EQ(heard.size(), GetParam().valid ? 2u : 0u);
    EXPECT_EQ(log.Texts(Log::Level::Error).size(), GetParam().valid ? 0u : 1u);
}

// The lengths 40 and 41 sit on either side of the limit. The last case ends in a letter outside
// ASCII, two bytes in UTF-8, so a letter has to be an ASCII one.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsNameTest,
    ::testing::Values(NameCase{"levelEvent", "LevelStart_120", true}, NameCase{"fortyLong", std::string(40, 'a'), true},
                      NameCase{"fortyOneLong", std::string(41, 'a'), false}, NameCase{"empty", "", false},
                      NameCase{"startsWithADigit", "1Level", false},
                      NameCase{"startsWithAnUnderscore", "_Level", false}, NameCase{"hyphen", "LevelStart_00-5", false},
                      NameCase{"space", "Level Start", false}, NameCase{"nonAscii", "Level\xC3\xA9", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Observers do not depend on the file: an event counts as sent when no file is open. Opening a
// path whose folders are missing fails with a warning and does not create them.
TEST_F(AnalyticsTest, WithoutAFileEventsStillReachTheObservers) {
    ASSERT_FALSE(Analytics::isOpen());
    EXPECT_TRUE(Analytics::LogEvent("LevelStart_001"));
    EXPECT_EQ(heard, std::vector<std::string>{"LevelStart_001"});
    EXPECT_FALSE(Analytics::Open(folder / "missing" / "folder" / Analytics::FileName));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "cannot be written"));
}

}  // namespace
}  // namespace rw::test

/*
 * Writes through the global Log while a LogFile is open, then reads back what reached the disk.
 * The lifetime of the LogFile object decides what is recorded: lines go to the file from Open
 * until the object is destroyed. The tests cover the shape of a line, the turnover at the size
 * limit and appending across runs.
 */
#include "app/LogFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path File() const { return folder.path() / LogFile::FileName; }

    TempFolder folder{"roadwright-log"};
    // Keeps the lines off the terminal; the file hears them all the same.
    LogCapture quiet;
};

TEST_F(LogFileTest, EveryLineCarriesTheTimeItWasWritten) {
    {
        std::unique_ptr<LogFile> file = LogFile::Open(File());
        ASSERT_NE(file, nullptr);
        Log::Warning("Target vehicle not assigned!");
    }
    // The LogFile went out of scope above, so this line must not be recorded; the exact match on
    // the rest of the text at the end fails if it is.
    Log::Info("after the file was closed");
    // The stamp's shape, '9' for any digit: the day and the time to the millisecond.
    const std::string stamp = "9999-99-99 99:99:99.999 ";
    const std::string text = Read(File());
    // The loop below indexes the text up to the stamp's length, so a shorter text has to stop the
    // test here.
    ASSERT_GT(text.size(), stamp.size()) << text;
    for (size_t i = 0; i < stamp.size(); ++i) {
        const bool fits =
            stamp[i] == '9' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == stamp[i];
        EXPECT_TRUE(fits) << "character " << i << " of " << text;
    }
    EXPECT_EQ(text.substr(stamp.size()), "[warning] Target vehicle not assigned!\n");
}

TEST_F(LogFileTest, AFullFileMakesWayForAFreshOneAndOnlyOneOlderIsKept) {
    std::unique_ptr<LogFile> file = LogFile::Open(File());
    ASSERT_NE(file, nullptr);
    const std::string text(200, 'x');
    // Three files' worth of lines: the file turns over twice.
    const size_t lines = 3 * LogFile::MaxBytes / (text.size() + 36);
    for (size_t i = 0; i < lines; ++i) {
        Log::Info(text + " " + std::to_string(i));
    }
    Log::Info("the last line");
    file.reset();
    EXPECT_LE(fs::file_size(File()), LogFile::MaxBytes);
    EXPECT_LE(fs::file_size(LogFile::PreviousFile(File())), LogFile::MaxBytes);
    EXPECT_GT(fs::file_size(LogFile::PreviousFile(File())), LogFile::MaxBytes / 2);
    EXPECT_TRUE(Read(File()).ends_with("[info] the last line\n"));
    // The current file and the previous one; a third entry would mean an older file was kept as
    // well.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST_F(LogFileTest, ARunAppendsToTheFileOfTheRunBefore) {
    for (const char* run : {"first run", "second run"}) {
        std::unique_ptr<LogFile> file = LogFile::Open(File());
        Log::Info(run);
    }
    const std::string text = Read(File());
    EXPECT_LT(text.find("first run"), text.find("second run"));
    // Needed beside the order check: a missing "second run" gives npos, the largest size_t, which
    // would pass the less-than.
    EXPECT_NE(text.find("second run"), std::string::npos);
}

}  // namespace
}  // namespace rw::test

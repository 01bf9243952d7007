#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/reliability/harness/KillRun.h"
#include "tests/reliability/harness/SavedProgress.h"
#include "tests/reliability/harness/SoakRun.h"

namespace rw::reliability {
namespace {

namespace fs = std::filesystem;

fs::path Game() {
    return fs::path(ROADWRIGHT_BINARY_DIR) / "roadwright";
}

fs::path Work(const std::string& name) {
    // The process id keeps two test runs on one machine (two checkouts, say) out of each other's folders.
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("roadwright-reliability-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    return folder;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The short version of tests/reliability/run's kill harness: a few kills, each checked as a restart would find
// the store.
TEST(KillRunTest, EveryRestartFindsTheProgressTheGameSaidItSaved) {
    KillRun run;
    run.game = Game();
    run.dataDir = Work("kills");
    run.rounds = 6;
    run.seed = static_cast<uint64_t>(::testing::UnitTest::GetInstance()->random_seed());
    const KillRun::Report report = run.Run();
    EXPECT_EQ(report.survived, run.rounds) << Lines(report.problems);
    EXPECT_GT(report.acknowledgedSaves, 0) << "no round got as far as a save, so nothing was tested";
    fs::remove_all(run.dataDir);
}

TEST(KillRunTest, AKillAfterTheBackgroundEventLosesNothing) {
    KillRun run;
    run.game = Game();
    run.dataDir = Work("background-kills");
    run.rounds = 3;
    run.background = true;
    const KillRun::Report report = run.Run();
    EXPECT_EQ(report.survived, run.rounds) << Lines(report.problems);
    fs::remove_all(run.dataDir);
}

// The short soak: a few hundred levels of random presses in one process, with no crash, no sanitizer report, no
// stuck level and no file left open.
TEST(SoakRunTest, AFewHundredLevelsOfRandomPressesEndCleanly) {
    SoakRun run;
    run.game = Game();
    run.dataDir = Work("soak");
    run.levels = 300;
    const SoakRun::Report report = run.Run();
    EXPECT_TRUE(report.problems.empty()) << Lines(report.problems);
    EXPECT_EQ(report.levels, run.levels);
    EXPECT_GT(report.completed, 0);
    EXPECT_GT(report.failed, 0);
    EXPECT_LE(report.last.openFiles, report.first.openFiles);
    fs::remove_all(run.dataDir);
}

// The judge of the kill harness, on the changes it must tell apart.
TEST(SavedProgressTest, TellsWhichChangesOneSaveCanMake) {
    const SavedProgress before{4, 156, 2, {"13", "14"}, "13"};
    const auto with = [&before](auto change) {
        SavedProgress after = before;
        change(after);
        return SavedProgress::Follows(before, after);
    };
    EXPECT_EQ(with([](SavedProgress&) {}), "");
    EXPECT_EQ(with([](SavedProgress& p) { p.level = 5, p.coin = 208, p.keys = 3; }), "") << "a level's reward";
    EXPECT_EQ(with([](SavedProgress& p) { p.coin = 256; }), "") << "a bonus video";
    EXPECT_EQ(with([](SavedProgress& p) { p.coin = 56; }), "") << "a paint bought";
    EXPECT_EQ(with([](SavedProgress& p) { p.keys = 0, p.owned.insert("20"); }), "") << "the spinner's prize";
    EXPECT_NE(with([](SavedProgress& p) { p.level = 5; }), "") << "the level alone";
    EXPECT_NE(with([](SavedProgress& p) { p.level = 5, p.coin = 208; }), "") << "without the key";
    EXPECT_NE(with([](SavedProgress& p) { p.level = 3; }), "") << "the level went back";
    EXPECT_NE(with([](SavedProgress& p) { p.owned.erase("14"); }), "") << "a vehicle lost";
    EXPECT_NE(with([](SavedProgress& p) { p.keys = 0; }), "") << "keys gone without a prize";
}

TEST(SavedProgressTest, ReadsTheGamesSavesLine) {
    const std::optional<SavedProgress> read =
        SavedProgress::FromSavesLine("saved: Level 4, Coin -70, Keys 1, owned 13 14, selected 13");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (SavedProgress{4, -70, 1, {"13", "14"}, "13"}));
    EXPECT_EQ(read->Text(), "Level 4, Coin -70, Keys 1, owned 13 14, selected 13");
    EXPECT_FALSE(SavedProgress::FromSavesLine("saved: Level 4, Coin 1"));
    EXPECT_FALSE(SavedProgress::FromSavesLine("level 3: complete, 17.52 s, 2 coins"));
}

}  // namespace
}  // namespace rw::reliability

/*
 * Exercises the command line at two levels: the parser and its help text are called directly,
 * while the program itself is started through RunGame and judged by its exit code and output. The
 * parser takes the argument words without the program's name and gives back either options or a
 * result that tests false, with the reason in the caller's error string. Refused inputs sit in a
 * table and accepted ones in a single test. Program runs that leave files behind keep them in
 * temporary folders named after the test's process id, which are removed before and after use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"
#include "tests/support/ProgramRun.h"

namespace rw {
namespace {

// One argument list the parser must refuse. A row should hold only the fault it is about, unless
// it also means to fix which of two faults is reported first.
struct RejectedCase {
    const char* name;
    std::vector<std::string> arguments;
    // Searched for inside the message, so a row may give the full wording, limits included, or
    // just the part that matters to it.
    const char* messageFragment;
};

class RejectedOptionTest : public ::testing::TestWithParam<RejectedCase> {};

// Runs once per row. Refusal alone is not enough: the fragment must appear in the error, which
// shows that the input was refused for the expected reason and not for some other one.
TEST_P(RejectedOptionTest, NamesTheOptionAtFault) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().arguments, error));
    EXPECT_NE(error.find(GetParam().messageFragment), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

// Number rows sit just past a limit: 18446744073709551616 is 2^64, one more than an unsigned
// 64-bit seed can hold, and 2147483648 is 2^31, one more than a signed 32-bit level. 1e39 is
// beyond the largest float (about 3.4e38), and 90000 exceeds the 86400 seconds of a day. The
// levelsZero row also lacks --autoplay, yet expects the range message, so a bad value has to be
// reported ahead of a missing companion option.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedOptionTest,
    ::testing::Values(
        RejectedCase{"unknown", {"--fly"}, "unknown option '--fly'"},
        RejectedCase{"bareWord", {"level3"}, "unknown option 'level3'"},
        RejectedCase{"seedMissing", {"--seed"}, "--seed needs a value"},
        RejectedCase{"seedNotANumber", {"--seed", "abc"}, "--seed needs a whole number"},
        RejectedCase{"seedNegative", {"--seed", "-4"}, "--seed"},
        RejectedCase{"framesTrailing", {"--headless", "--frames", "10x"}, "got '10x'"},
        RejectedCase{"dataDirMissing", {"--data-dir"}, "--data-dir needs a value"},
        RejectedCase{"dataDirEmpty", {"--data-dir", ""}, "--data-dir needs a folder"},
        RejectedCase{"levelZero", {"--level", "0"}, "--level needs a whole number from 1 to 2147483647, got '0'"},
        RejectedCase{"levelsWithoutAutoplay", {"--levels", "3"}, "--levels needs --autoplay"},
        RejectedCase{"traceWithoutScenario", {"--trace", "t.jsonl"}, "--trace needs --scenario"},
        RejectedCase{"scenarioEmpty", {"--scenario", ""}, "--scenario needs a file"},
        RejectedCase{"scenarioAndAutoplay", {"--scenario", "s.json", "--autoplay"}, "cannot run together"},
        RejectedCase{"seedTooLarge",
                     {"--seed", "18446744073709551616"},
                     "--seed needs a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        RejectedCase{
            "framesNegative", {"--frames", "-1"}, "--frames needs a whole number from 0 to 100000000, got '-1'"},
        RejectedCase{"levelsZero", {"--levels", "0"}, "--levels needs a whole number from 1 to 2147483647"},
        RejectedCase{"levelTooLarge",
                     {"--level", "2147483648"},
                     "--level needs a whole number from 1 to 2147483647, got '2147483648'"},
        RejectedCase{"framesPastTheirLimit",
                     {"--headless", "--frames", "99999999999999999999"},
                     "--frames needs a whole number from 0 to 100000000, got '99999999999999999999'"},
        RejectedCase{"afterPastAFloat",
                     {"--screenshot", "a.png", "--after", "1e39"},
                     "--after needs seconds from 0 to 86400, got '1e39'"},
        RejectedCase{"afterPastADay",
                     {"--screenshot", "a.png", "--after", "90000"},
                     "--after needs seconds from 0 to 86400, got '90000'"},
        RejectedCase{"afterNegative",
                     {"--screenshot", "a.png", "--after", "-1"},
                     "--after needs seconds from 0 to 86400, got '-1'"},
        RejectedCase{"afterNotFinite", {"--screenshot", "a.png", "--after", "inf"}, "got 'inf'"},
        RejectedCase{"afterWithoutScreenshot", {"--after", "2"}, "--after needs --screenshot FILE"},
        RejectedCase{"screenshotHeadless", {"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        RejectedCase{"screenshotAndFrames",
                     {"--screenshot", "a.png", "--frames", "3"},
                     "--screenshot and --frames cannot run together"},
        RejectedCase{"screenshotMissing", {"--screenshot"}, "--screenshot needs a value"},
        RejectedCase{"adsMissing", {"--ads"}, "--ads needs a value"},
        RejectedCase{
            "pressesUnknown", {"--autoplay", "--presses", "wild"}, "--presses needs skilled or random, got 'wild'"},
        RejectedCase{"pressesWithoutAutoplay", {"--presses", "random"}, "--presses needs --autoplay"},
        RejectedCase{"printSavesWithoutAutoplay", {"--print-saves"}, "--print-saves needs --autoplay"},
        RejectedCase{"errandsWithoutAutoplay", {"--errands"}, "--errands needs --autoplay"},
        RejectedCase{"backgroundWithoutAutoplay", {"--background", "2"}, "--background needs --autoplay"},
        RejectedCase{"backgroundPastADay",
                     {"--autoplay", "--background", "1e6"},
                     "--background needs seconds from 0 to 86400, got '1e6'"},
        RejectedCase{"adsUnknown", {"--ads", "sometimes"}, "--ads needs fill, nofill or fail, got 'sometimes'"},
        RejectedCase{"sceneEmpty", {"--scene", ""}, "--scene needs the name of a scene in assets/scenes"},
        RejectedCase{"sceneAndAutoplay", {"--scene", "Showcase", "--autoplay"}, "--scene and --autoplay cannot"},
        RejectedCase{"levelFileAndLevel", {"--level-file", "l.json", "--level", "3"}, "--level-file and --level"},
        RejectedCase{"levelFileAndScene", {"--level-file", "l.json", "--scene", "Showcase"}, "--level-file needs"}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs several parses because some options exclude each other, such as --scenario and --autoplay,
// and others are accepted only with a companion. Each ASSERT_TRUE must come before the fields are
// read, since a refused parse has no options to look into.
TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--frames", "600"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->frames, 600);

    // --trace is accepted only along with --scenario, so the two are read together here, with the
    // options that change how the run starts.
    auto scripted = CommandLine::Parse(
        {"--scenario", "s.json", "--trace", "t.jsonl", "--level", "4", "--reset-progress", "--offline"}, error);
    ASSERT_TRUE(scripted) << error;
    EXPECT_EQ(scripted->scenario, "s.json");
    EXPECT_EQ(scripted->trace, "t.jsonl");
    EXPECT_EQ(scripted->level, 4);
    EXPECT_TRUE(scripted->resetProgress);
    EXPECT_TRUE(scripted->offline);
    auto autoplay = CommandLine::Parse({"--autoplay", "--levels", "2"}, error);
    ASSERT_TRUE(autoplay) << error;
    EXPECT_TRUE(autoplay->autoplay);
    EXPECT_EQ(autoplay->levels, 2);
    // These options are all refused without --autoplay, which is why it leads the list.
    auto harnessed = CommandLine::Parse(
        {"--autoplay", "--presses", "random", "--errands", "--print-saves", "--background", "1.5"}, error);
    ASSERT_TRUE(harnessed) << error;
    EXPECT_EQ(harnessed->presses, LaunchOptions::Presses::Random);
    EXPECT_TRUE(harnessed->printSaves);
    EXPECT_TRUE(harnessed->errands);
    // 1.5, like 6.25 below, has an exact binary form, so comparing floats for equality is sound
    // here.
    EXPECT_EQ(harnessed->backgroundAfter, 1.5f);
    auto photographed = CommandLine::Parse({"--screenshot", "lift.png", "--after", "6.25"}, error);
    ASSERT_TRUE(photographed) << error;
    EXPECT_EQ(photographed->screenshot, "lift.png");
    EXPECT_EQ(photographed->after, 6.25f);
    auto showcase = CommandLine::Parse({"--scene", "Showcase", "--headless", "--frames", "60"}, error);
    ASSERT_TRUE(showcase) << error;
    EXPECT_EQ(showcase->scene, "Showcase");
    auto levelFile = CommandLine::Parse({"--level-file", "my.json", "--autoplay"}, error);
    ASSERT_TRUE(levelFile) << error;
    EXPECT_EQ(levelFile->levelFile, "my.json");
    auto help = CommandLine::Parse({"-h"}, error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
    // Looks back at the parse that had no --ads: the field stays empty, which keeps "not given"
    // distinct from an explicit fill.
    EXPECT_FALSE(autoplay->ads);
    // Ties each word to its own mode, so swapping two modes in the parser would fail here even
    // though all three words are still accepted.
    for (const auto& [word, mode] :
         {std::pair{"fill", LaunchOptions::AdsMode::Fill}, std::pair{"nofill", LaunchOptions::AdsMode::NoFill},
          std::pair{"fail", LaunchOptions::AdsMode::Fail}}) {
        auto ads = CommandLine::Parse({"--ads", word}, error);
        ASSERT_TRUE(ads) << error;
        EXPECT_EQ(ads->ads, mode) << word;
    }
}

// The README shows the player the same usage the program prints.
TEST(CommandLineTest, HelpMatchesTheReadme) {
    // ROADWRIGHT_SOURCE_DIR makes the path independent of the working directory. If the file can't
    // be opened, the text stays empty and the search for the heading below fails the test.
    std::ifstream file(std::string(ROADWRIGHT_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str();
    // The match is literal: heading, one blank line, then a fence with no language tag. Changing
    // that layout in the README fails the test even when the usage text is right.
    const std::string opening = "## Command line\n\n```\n";
    const size_t start = text.find(opening);
    ASSERT_NE(start, std::string::npos);
    const size_t blockStart = start + opening.size();
    // Stops at the closing fence but keeps the newline before it, so the help text has to end in a
    // newline too.
    const std::string block = text.substr(blockStart, text.find("```", blockStart) - blockStart);

    const std::string help = CommandLine::HelpText();
    // Anything the help prints ahead of the usage line is left out of the comparison; from there
    // on, both texts must agree to the last character.
    EXPECT_EQ(help.substr(help.find("roadwright [options]")), block);
}

using test::ProgramRun;
using test::RunGame;

// Help counts as success and exits with 0, whereas a refused option exits with 2. The bad run's
// output is compared whole, so any additional line printed before the program gives up fails the
// test.
TEST(GameProgramTest, AnswersHelpAndRejectsBadOptionsWithExitCodeTwo) {
    const ProgramRun help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);

    const ProgramRun bad = RunGame("--bogus");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.output, "roadwright: unknown option '--bogus' (see --help)\n");
}

TEST(GameProgramTest, RunsHeadlessFramesAndKeepsItsFilesInTheDataFolder) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("roadwright-boot-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an interrupted run could already hold these
    // files and make the existence checks pass wrongly.
    std::filesystem::remove_all(dataDir);
    const ProgramRun run = RunGame("--headless --frames 30 --seed 7 --data-dir " + dataDir.string());
    // The checks from here on are EXPECTs, not ASSERTs, so a failure still reaches the removal of
    // the folder.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "settings.db"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "roadwright.log"));
    std::filesystem::remove_all(dataDir);
}

// Scripted runs stop after --frames as plain ones do: an autoplayer left alone would play the last level for ever,
// and this scenario waits far longer than any test may take.
TEST(GameProgramTest, StopsEveryHeadlessRunModeAfterItsFrames) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roadwright-frames-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path scenario = folder / "wait.json";
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before the program is started to read it.
    std::ofstream(scenario) << R"({"steps": [{"wait": 80000}]})";
    // Starts with a space because the mode is put directly in front of it. Both runs share this
    // data folder, so the second finds what the first left there.
    const std::string common = " --headless --frames 90 --data-dir " + (folder / "data").string();
    // Both entries must be std::string for the braced list to have one element type, hence the
    // explicit conversion of the first.
    for (const std::string& mode : {std::string("--autoplay"), "--scenario " + scenario.string()}) {
        const ProgramRun run = RunGame(mode + common);
        EXPECT_EQ(run.exitCode, 0) << mode << ": " << run.output;
        // The exit code alone would not show that the frame limit ended the run; this line also
        // confirms that all 90 frames were played.
        EXPECT_NE(run.output.find("Ran 90 headless frames."), std::string::npos) << mode << ": " << run.output;
        // 1.5 s of game time is too short to finish a level.
        EXPECT_EQ(run.output.find("level "), std::string::npos) << mode << ": " << run.output;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rw

/*
 * Plays kill rounds one after another on a single data folder. In a round, the lines printed by
 * the game move `acknowledged` forward, the kill follows, and Wait hands over what was still
 * unread. Then SavedProgress::Read loads what the store holds, and SavedProgress::Follows decides
 * whether that is the acknowledged progress or one save beyond it. The progress found becomes the
 * next round's starting point. The first failed check adds a problem and ends the run, leaving
 * `survived` below the rounds asked for.
 */
#include "tests/reliability/harness/KillRun.h"

#include <sys/wait.h>

#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "tests/reliability/harness/DataFolder.h"
#include "tests/reliability/harness/SavedProgress.h"
#include "tests/support/ChildProcess.h"

namespace rw::reliability {

namespace {

using Clock = test::ChildProcess::Clock;

// The analytics file, when the game keeps one, must never end in half a line.
std::string AnalyticsProblem(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "analytics.jsonl";
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is no problem here, nor is an empty one.
    if (!in) {
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last byte is enough: a write cut off by the kill leaves the final line without its
    // newline.
    if (!text.empty() && text.back() != '\n') {
        return "the analytics file ends in half a line";
    }
    return {};
}

// Which of the game's saves turned one announced progress into the next.
void CountKind(const SavedProgress& before, const SavedProgress& after, KillRun::Report& report) {
    const int64_t coins = int64_t{after.coin} - before.coin;
    // The level must be tested before the coins: Level 4 to 5 with Coin 156 to 256 is a reward,
    // though its 100 coins would also fit a bonus. A change that fits no branch, such as another
    // vehicle selected, is not counted.
    if (after.level == before.level + 1) {
        ++report.rewards;
    } else if (after.owned.size() > before.owned.size()) {
        ++report.prizes;
    } else if (coins == 100) {
        ++report.bonuses;
    } else if (coins == -100) {
        ++report.purchases;
    }
}

}  // namespace

KillRun::Report KillRun::Run() const {
    Report report;
    if (!PrepareDataFolder(game, dataDir, report.problems)) {
        return report;
    }
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int64_t> killAfter(0, longestRound.count());
    // In frames: 60 to 2400, which the division by 60 below turns into 1 to 40 seconds.
    std::uniform_int_distribution<int64_t> backgroundAfterFrames(60, 60 * 40);
    std::uniform_int_distribution<int64_t> afterBackground(0, 20);
    std::vector<std::string> problems;
    std::optional<SavedProgress> previous = SavedProgress::Read(dataDir, problems);
    if (!previous) {
        report.problems.push_back("before the first round: " + (problems.empty() ? std::string() : problems[0]));
        return report;
    }
    for (int round = 1; round <= rounds; ++round) {
        const std::string name = "round " + std::to_string(round) + ": ";
        std::vector<std::string> arguments{game.string(), "--headless",     "--autoplay", "--print-saves",
                                           "--data-dir",  dataDir.string(), "--seed",     std::to_string(seed + round)};
        // Drawn in both modes, so a round without `background` uses up a number from the generator
        // too.
        const double backgroundSeconds = static_cast<double>(backgroundAfterFrames(random)) / 60.0;
        if (background) {
            arguments.push_back("--background");
            arguments.push_back(std::to_string(backgroundSeconds));
        }
        // `this->` is needed, because the local list of the same name hides the member.
        arguments.insert(arguments.end(), this->arguments.begin(), this->arguments.end());
        std::unique_ptr<test::ChildProcess> process = test::ChildProcess::Start(arguments, dataDir / "game-errors.txt");
        if (!process) {
            report.problems.push_back(name + "the game cannot be started");
            break;
        }
        // Starts from what the store held after the last round, which may be one save further than
        // the game had announced.
        SavedProgress acknowledged = *previous;
        std::string announcedSplit;
        bool wentToBackground = false;
        bool finishedTheCampaign = false;
        // Shared by the reading before the kill and the draining after it, so a line counts the
        // same whichever of them delivers it.
        const auto hear = [&](std::string_view line) {
            if (std::optional<SavedProgress> saved = SavedProgress::FromSavesLine(line)) {
                // What the game itself announces must follow too: a reward written in parts shows here first.
                if (const std::string why = SavedProgress::Follows(acknowledged, *saved);
                    !why.empty() && announcedSplit.empty()) {
                    // The first mismatch is kept, as later ones may just follow from it; it is
                    // reported after the process has been reaped.
                    announcedSplit = why;
                }
                CountKind(acknowledged, *saved, report);
                acknowledged = *saved;
                ++report.acknowledgedSaves;
            } else if (line.find(": complete,") != std::string_view::npos) {
                // The two completion texts exclude each other: ": all complete," does not contain
                // ": complete,".
                ++report.levelsCompleted;
            } else if (line.find(": all complete,") != std::string_view::npos) {
                ++report.levelsCompleted;
                finishedTheCampaign = true;
            } else if (line == "in the background") {
                wentToBackground = true;
            }
        };
        if (background) {
            // Reading stops at the background line or after 120 seconds; a timeout shows later as
            // `wentToBackground` still being false.
            process->ReadUntilLine(Clock::now() + std::chrono::seconds(120), [&](std::string_view line) {
                hear(line);
                return wentToBackground;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(afterBackground(random)));
        } else {
            // Every other round counts from the first save, so kills land in play as well as in the start-up,
            // however slow the build is to start.
            if (round % 2 == 0) {
                // The counter runs over all rounds, so this round's first save is recognised by a
                // rise above the value at its start.
                const int64_t before = report.acknowledgedSaves;
                process->ReadUntilLine(Clock::now() + std::chrono::seconds(120), [&](std::string_view line) {
                    hear(line);
                    return report.acknowledgedSaves > before;
                });
            }
            process->ReadUntil(Clock::now() + std::chrono::milliseconds(killAfter(random)), hear);
        }
        // Must be asked before Kill, since afterwards a game that had ended early could not be
        // told from one that was killed.
        const bool ranToTheKill = process->running();
        process->Kill();
        // Lines written before the kill may still be unread. Without hearing them, `acknowledged`
        // would lag behind, and a store two saves further on would be judged a fault.
        const int status = process->Wait(hear);
        ++report.rounds;
        // A fast build can play the rest of the campaign before the kill comes; the game then ends by itself, and
        // what it left in the store is checked all the same.
        const bool endedAfterTheLastLevel = finishedTheCampaign && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A round counts as killed when the game was still running beforehand and SIGKILL is what
        // ended it. An exit with code 0 is accepted only after the line for the whole campaign was
        // heard.
        if (!endedAfterTheLastLevel && (!ranToTheKill || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)) {
            report.problems.push_back(name + "the game ended by itself before the kill (status " +
                                      std::to_string(status) + ")");
            break;
        }
        if (background && !wentToBackground) {
            report.problems.push_back(name + "the game never said it went to the background");
            break;
        }
        if (!announcedSplit.empty()) {
            report.problems.push_back(name + "the game announced " + announcedSplit);
            break;
        }
        // Read gives no progress when the list already holds something, so it has to be emptied
        // for each round.
        problems.clear();
        std::optional<SavedProgress> found = SavedProgress::Read(dataDir, problems);
        if (!found) {
            for (const std::string& problem : problems) {
                report.problems.push_back(name + problem);
            }
            break;
        }
        std::string why = SavedProgress::Follows(acknowledged, *found);
        // Follows allows one unannounced save, which is too lenient here: after the background
        // event the store must equal the last announcement exactly.
        if (background && why.empty() && !(*found == acknowledged)) {
            why = "a save made before the background was not announced: acknowledged " + acknowledged.Text() +
                  ", found " + found->Text();
        }
        if (background && why.empty()) {
            why = AnalyticsProblem(dataDir);
        }
        if (!why.empty()) {
            report.problems.push_back(name + why);
            break;
        }
        // Reached after the checks passed, so a difference here is the one save allowed between
        // writing and announcing; with `background` this adds 0.
        report.unannouncedSavesFound += *found == acknowledged ? 0 : 1;
        ++report.survived;
        previous = found;
    }
    // `previous` holds a value here: an empty first read returned early, and later it is assigned
    // only from a successful read.
    report.lastProgress = previous->Text();
    return report;
}

}  // namespace rw::reliability

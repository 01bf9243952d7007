// The long reliability runs: the kill harness (plain and after the background event) and the soak, with the
// figures of each printed as Markdown. tests/reliability/run starts it; the tests run short versions of the same.
//
//     reliability_run --game PATH --work DIR [--kills N] [--background-kills N] [--soak-levels N] [--seed N]
//
// Exits 1 when any run found a problem.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/reliability/harness/KillRun.h"
#include "tests/reliability/harness/SoakRun.h"

namespace {

using namespace rw::reliability;

void PrintProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        std::printf("- problem: %s\n", problem.c_str());
    }
}

// Runs the kill harness once in a folder of its own under `work`, prints its figures as a Markdown
// table with the problems below it, and returns whether the run passed. `background` picks the
// kind of kill, the folder and the heading, so the two kinds never share saved progress.
bool Kills(const std::filesystem::path& game, const std::filesystem::path& work, int rounds, bool background,
           uint64_t seed) {
    KillRun run;
    run.game = game;
    run.dataDir = work / (background ? "background-kills" : "kills");
    // Progress left by an earlier call would otherwise be the starting point of this one. The path
    // is the subfolder, so the rest of `work` stays.
    std::filesystem::remove_all(run.dataDir);
    run.rounds = rounds;
    run.background = background;
    run.seed = seed;
    const KillRun::Report report = run.Run();
    std::printf("## %s\n\n", background ? "Kills after the background event" : "Kills at random moments");
    std::printf("| figure | value |\n|---|---|\n");
    std::printf("| kills | %d |\n| restarts that passed every check | %d |\n", report.rounds, report.survived);
    // The casts match %lld on platforms where int64_t is long rather than long long.
    std::printf("| writes of progress announced by the game | %lld |\n| levels completed | %lld |\n",
                static_cast<long long>(report.acknowledgedSaves), static_cast<long long>(report.levelsCompleted));
    std::printf(
        "| saves announced: level rewards / bonus videos / paints bought / spinner prizes | %lld / %lld / "
        "%lld / %lld |\n",
        static_cast<long long>(report.rewards), static_cast<long long>(report.bonuses),
        static_cast<long long>(report.purchases), static_cast<long long>(report.prizes));
    std::printf("| kills that caught a save before its announcement | %d |\n", report.unannouncedSavesFound);
    std::printf("| progress at the end | %s |\n\n", report.lastProgress.c_str());
    PrintProblems(report.problems);
    // Standard output is buffered in full when it goes to a file or pipe; flushing here puts this
    // section out before the next long run begins.
    std::fflush(stdout);
    // Compared with the rounds asked for, not with report.rounds, so a run that stops early fails
    // even if each restart it made passed.
    return report.problems.empty() && report.survived == rounds;
}

// Runs the soak in a fresh folder and prints its figures, then adds two verdicts that SoakRun
// leaves to its caller: memory growth and open files. With 100000 KB at the warm sample, growth up
// to 5000 KB passes and 5001 KB fails; memory that shrank passes too.
bool Soak(const std::filesystem::path& game, const std::filesystem::path& work, int64_t levels, uint64_t seed) {
    SoakRun run;
    run.game = game;
    run.dataDir = work / "soak";
    std::filesystem::remove_all(run.dataDir);
    run.levels = levels;
    run.seed = seed;
    const SoakRun::Report report = run.Run();
    std::printf("## Soak: random presses, one process\n\n| figure | value |\n|---|---|\n");
    std::printf("| levels played | %lld (%lld completed, %lld failed) |\n", static_cast<long long>(report.levels),
                static_cast<long long>(report.completed), static_cast<long long>(report.failed));
    std::printf("| wall time | %.0f s |\n", report.seconds);
    std::printf("| resident memory at the start | %ld KB (level %lld) |\n", report.first.residentKilobytes,
                static_cast<long long>(report.first.levels));
    std::printf("| resident memory after the first fifth | %ld KB (level %lld, %.0f s) |\n",
                report.warm.residentKilobytes, static_cast<long long>(report.warm.levels), report.warm.seconds);
    std::printf("| highest after the first fifth | %ld KB |\n", report.highestAfterWarmKilobytes);
    std::printf("| resident memory at the end | %ld KB (level %lld) |\n", report.last.residentKilobytes,
                static_cast<long long>(report.last.levels));
    std::printf("| growth after the first fifth | %ld KB |\n", report.Growth());
    std::printf("| open files at the start / at the end / highest | %d / %d / %d |\n", report.first.openFiles,
                report.last.openFiles, report.highestOpenFiles);
    std::printf("| log files at the end | %ju bytes |\n\n", report.logBytes);
    PrintProblems(report.problems);
    std::fflush(stdout);
    // Flat: no more than a twentieth above where it stood once warm, nor any open file more than at the start.
    const bool flat = report.Growth() <= report.warm.residentKilobytes / 20;
    // The last sample is held against the first, and the highest count is printed but not judged:
    // 20, then 25, then 20 again passes, while ending on 21 fails.
    const bool filesKept = report.last.openFiles <= report.first.openFiles;
    // These two findings are not in report.problems, so they are printed here and joined to the
    // result separately below.
    if (!flat) {
        std::printf("- problem: resident memory grew by %ld KB after the first fifth\n", report.Growth());
    }
    if (!filesKept) {
        std::printf("- problem: open files grew from %d to %d\n", report.first.openFiles, report.last.openFiles);
    }
    return report.problems.empty() && flat && filesKept;
}

}  // namespace

// Reads the options, then runs the plain kills, the background kills and the soak in that order,
// all with the same seed. The exit code is 0 when the runs that took place passed, 1 when one did
// not, and 2 when a required option is absent.
int main(int argc, char** argv) {
    // Defaults go in first, so a value from the command line replaces them; --game and --work have
    // none and must be given.
    std::map<std::string, std::string> options{
        {"--kills", "200"}, {"--background-kills", "50"}, {"--soak-levels", "10000"}, {"--seed", "1"}};
    // Arguments are taken in pairs of name and value, so a last name without a value is not
    // stored. When a name comes twice the later value wins.
    for (int i = 1; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    // Checked before the lookups below, because operator[] would insert an empty path for a name
    // that is absent.
    if (!options.contains("--game") || !options.contains("--work")) {
        std::fprintf(stderr,
                     "usage: reliability_run --game PATH --work DIR [--kills N] [--background-kills N] "
                     "[--soak-levels N] [--seed N]\n");
        return 2;
    }
    const std::filesystem::path game = options["--game"];
    const std::filesystem::path work = options["--work"];
    const uint64_t seed = std::stoull(options["--seed"]);
    bool ok = true;
    // A count of 0 skips the run and leaves the result as it was, so `--kills 0 --background-kills
    // 0` runs the soak alone.
    if (const int kills = std::stoi(options["--kills"]); kills > 0) {
        // The call stands left of `&& ok`; the other way round, an earlier failure would
        // short-circuit and the later runs would never start.
        ok = Kills(game, work, kills, false, seed) && ok;
    }
    if (const int kills = std::stoi(options["--background-kills"]); kills > 0) {
        ok = Kills(game, work, kills, true, seed) && ok;
    }
    if (const int64_t levels = std::stoll(options["--soak-levels"]); levels > 0) {
        ok = Soak(game, work, levels, seed) && ok;
    }
    return ok ? 0 : 1;
}

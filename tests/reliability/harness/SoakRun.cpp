/*
 * Plays one headless game process to its end and measures it on the way. Run starts the process,
 * then hands each line it reads to a listener that counts the level lines and triggers the memory
 * and file samples. Both closures write into the one Report, and the level count in it decides
 * when the warm sample is due. The exit status, the level total and the error file are judged
 * after the process has ended, so one run can report several problems.
 */
#include "tests/reliability/harness/SoakRun.h"

#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include "tests/reliability/harness/DataFolder.h"
#include "tests/reliability/harness/ProcessStats.h"
#include "tests/support/ChildProcess.h"

namespace rw::reliability {

namespace {

using Clock = test::ChildProcess::Clock;

// The first line of a sanitizer's report in the game's standard error, or empty.
std::string SanitizerReport(const std::filesystem::path& errors) {
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);) {
        if (line.find("AddressSanitizer") != std::string::npos || line.find("LeakSanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos) {
            return line;
        }
    }
    // An error file that cannot be opened also ends here, as no report.
    return {};
}

uintmax_t LogBytes(const std::filesystem::path& dataDir) {
    uintmax_t bytes = 0;
    for (const char* name : {"roadwright.log", "roadwright.log.1"}) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(dataDir / name, error);
        // On an error file_size returns the largest uintmax_t, which would wrap the sum; a log
        // that has not turned over yet counts as 0.
        bytes += error ? 0 : size;
    }
    return bytes;
}

}  // namespace

SoakRun::Report SoakRun::Run() const {
    Report report;
    if (!PrepareDataFolder(game, dataDir, report.problems)) {
        return report;
    }
    const std::filesystem::path errors = dataDir / "soak-errors.txt";
    std::filesystem::remove(errors);
    const Clock::time_point start = Clock::now();
    std::unique_ptr<test::ChildProcess> process = test::ChildProcess::Start(
        {game.string(), "--headless", "--autoplay", "--presses", "random", "--errands", "--levels",
         std::to_string(levels), "--seed", std::to_string(seed), "--data-dir", dataDir.string()},
        errors);
    if (!process) {
        report.problems.push_back("the game cannot be started");
        return report;
    }
    // 10000 levels are warm at 2000; 3 levels would give 0, so the floor makes it 1.
    const int64_t warmAt = std::max<int64_t>(1, levels / 5);
    // Set a second back, so the first level's end is already past the half-second limit and gets
    // sampled.
    Clock::time_point lastSample = start - std::chrono::seconds(1);
    const auto sample = [&]() {
        const ProcessStats stats = ProcessStats::Of(process->pid());
        // A failed reading leaves lastSample as it was, so the next level's end tries again.
        if (stats.residentKilobytes < 0) {
            return;
        }
        Sample taken{report.levels, std::chrono::duration<double>(Clock::now() - start).count(),
                     stats.residentKilobytes, stats.openFiles};
        if (report.first.residentKilobytes == 0) {
            report.first = taken;
        }
        if (report.levels >= warmAt) {
            // Zero kilobytes marks a sample not yet taken. If the reading at warmAt fails, the
            // next good one becomes the warm sample.
            if (report.warm.residentKilobytes == 0) {
                report.warm = taken;
            }
            report.highestAfterWarmKilobytes = std::max(report.highestAfterWarmKilobytes, taken.residentKilobytes);
        }
        report.highestOpenFiles = std::max(report.highestOpenFiles, taken.openFiles);
        report.last = taken;
        lastSample = Clock::now();
    };
    const auto hear = [&](std::string_view line) {
        if (!line.starts_with("level ")) {
            return;
        }
        // Counted before sampling, so a sample carries the number of the level that has just
        // ended.
        ++report.levels;
        report.completed += line.find(": complete,") != std::string_view::npos ? 1 : 0;
        report.failed += line.find(": fail,") != std::string_view::npos ? 1 : 0;
        if (line.find(": stuck,") != std::string_view::npos) {
            report.problems.push_back("the autoplayer got stuck: " + std::string(line));
        }
        // Sampled on a level's end, at most twice a second, and always at the warm point and the last level.
        if (Clock::now() - lastSample >= std::chrono::milliseconds(500) || report.levels == warmAt ||
            report.levels == levels) {
            sample();
        }
    };
    while (process->ReadUntil(Clock::now() + std::chrono::milliseconds(500), hear)) {
    }
    // Wait gets the same listener, so level lines it still hands over are counted before the
    // totals are compared.
    const int status = process->Wait(hear);
    report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    report.logBytes = LogBytes(dataDir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // This is the raw wait status, not the exit code: on Linux an exit with 1 reads 256, a
        // death by SIGKILL 9.
        report.problems.push_back("the game ended with status " + std::to_string(status));
    }
    // A clean exit is not enough: the game may end with 0 and still have played too few levels.
    if (report.levels != levels) {
        report.problems.push_back("the game played " + std::to_string(report.levels) + " levels, not " +
                                  std::to_string(levels));
    }
    if (const std::string sanitizer = SanitizerReport(errors); !sanitizer.empty()) {
        report.problems.push_back("sanitizer: " + sanitizer);
    }
    return report;
}

}  // namespace rw::reliability

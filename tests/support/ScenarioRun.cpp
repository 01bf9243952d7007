/*
 * Plays one scenario in a separate game process, with its trace and data kept inside the caller's
 * folder, then parses the trace into records.
 */
#include "tests/support/ScenarioRun.h"

#include "tests/support/TraceFile.h"

namespace rw::test {

ScenarioRun RunScenario(const std::filesystem::path& folder, const std::string& scenario, const std::string& options) {
    const std::filesystem::path trace = folder / "trace.jsonl";
    const std::filesystem::path source = std::filesystem::path(ROADWRIGHT_SOURCE_DIR) / "tests" / "data" / scenario;
    ScenarioRun run;
    run.program = RunGame("--headless --scenario " + source.string() + (options.empty() ? "" : " " + options) +
                          " --trace " + trace.string() + " --data-dir " + (folder / "data").string());
    // Without a trace file the records stay empty, and the exit code and output are still there to
    // check.
    if (std::filesystem::exists(trace)) {
        run.records = ReadTraceRecords(trace);
    }
    return run;
}

}  // namespace rw::test

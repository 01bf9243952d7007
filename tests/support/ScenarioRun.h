#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tests/support/ProgramRun.h"

namespace rw::test {

// A scenario of tests/data played by the game headless, with what it printed, its exit code and its trace.
struct ScenarioRun {
    ProgramRun program;
    std::vector<Json> records;
};

// Plays tests/data/`scenario` headless with `options` after the scenario's, keeping the trace (trace.jsonl) and the
// game's data folder (data/) in `folder`.
ScenarioRun RunScenario(const std::filesystem::path& folder, const std::string& scenario,
                        const std::string& options = "");

}  // namespace rw::test

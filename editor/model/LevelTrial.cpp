/*
 * Builds shell commands that run the game as a child process and turns what it prints and traces
 * into an Answer. Ask makes two headless runs in turn: the autoplay run is judged by its exit code
 * and one output line, the idle run by the events in its trace file. Each of these runs, and
 * Launch, gets its own data subfolder of `work`, so no run starts on another's data. Describe only
 * puts a finished Answer into words.
 */
#include "editor/model/LevelTrial.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "editor/model/ShellCommand.h"
#include "platform/json/Json.h"

namespace rw {

namespace {

// The shared start of each command, so the runs agree on progress reset, seed and level. Callers
// append further switches, beginning with a space. The three paths pass through Quoted because a
// shell splits the text.
std::string GameCommand(const std::filesystem::path& game, const std::filesystem::path& levelFile,
                        const std::filesystem::path& data) {
    return ShellCommand::Quoted(game) + " --reset-progress --seed 1 --data-dir " + ShellCommand::Quoted(data) +
           " --level-file " + ShellCommand::Quoted(levelFile);
}

// The first line of `output` that starts with `start`.
std::string LineWith(const std::string& output, const std::string& start) {
    // Without a further newline, `end` is the output's size, so `at` becomes size + 1 and the loop
    // ends. For "ab\nlevel 1" and "level ", the first line ends at 2, the second starts at 3 and
    // matches.
    for (size_t at = 0; at < output.size();) {
        const size_t end = std::min(output.find('\n', at), output.size());
        if (output.compare(at, start.size(), start) == 0) {
            return output.substr(at, end - at);
        }
        at = end + 1;
    }
    return {};
}

// The first deciding event in file order settles the outcome, and later ones are not read. Lines
// that are not JSON objects with an "event" member are skipped; a trace with no deciding event
// reads as Waits.
LevelTrial::Idle IdleOutcome(const std::filesystem::path& trace) {
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        const std::optional<Json> record = ParseJson(line);
        if (!record || !record->is_object() || !record->contains("event")) {
            continue;
        }
        const Json& event = (*record)["event"];
        if (event == "LevelManager.OnLevelFail") {
            return LevelTrial::Idle::Fails;
        }
        if (event == "LevelManager.OnLevelComplete" || event == "LevelManager.OnAllLevelsComplete") {
            return LevelTrial::Idle::Completes;
        }
    }
    return LevelTrial::Idle::Waits;
}

}  // namespace

// If the link cannot be read, the result is the bare name "roadwright" and nothing is thrown.
std::filesystem::path LevelTrial::GameBeside() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("roadwright") : program.parent_path() / "roadwright";
}

LevelTrial::Answer LevelTrial::Ask(const std::filesystem::path& game, const std::filesystem::path& levelFile,
                                   const std::filesystem::path& work, int32_t idleSeconds) {
    Answer answer;
    answer.idleSeconds = idleSeconds;
    std::error_code error;
    std::filesystem::create_directories(work, error);

    const ShellCommand::Run autoplay =
        ShellCommand::Execute(GameCommand(game, levelFile, work / "autoplay") + " --headless --autoplay --levels 1");
    answer.autoplayLine = LineWith(autoplay.output, "level ");
    if (answer.autoplayLine.empty()) {
        // An empty start matches at once, so this takes the first output line, whatever it says,
        // as the reason.
        answer.autoplayLine = autoplay.output.empty() ? "the game did not run" : LineWith(autoplay.output, "");
    }
    answer.completes = autoplay.exitCode == 0 && answer.autoplayLine.find("complete") != std::string::npos;

    const std::filesystem::path scenario = work / "idle.json";
    const std::filesystem::path trace = work / "idle.jsonl";
    // The last wait begins after the tap, so `idleSeconds` counts from the start of play. With 60
    // the steps are wait 1, tap, wait 60.
    const Json steps = {{"steps", Json::array({Json{{"wait", 1}}, Json{{"tap", "MenuPanel.tapToPlayButton"}},
                                               Json{{"wait", idleSeconds}}})}};
    // Leaving here keeps the autoplay result; `idle` stays at its default, Unknown.
    if (!WriteTextFile(scenario, ToPrettyText(steps))) {
        return answer;
    }
    const ShellCommand::Run idle =
        ShellCommand::Execute(GameCommand(game, levelFile, work / "idle") + " --headless --scenario " +
                              ShellCommand::Quoted(scenario) + " --trace " + ShellCommand::Quoted(trace));
    // The trace is read only after a clean exit, so a trace left in `work` by an earlier call is
    // not taken for the result of a failed run.
    answer.idle = idle.exitCode == 0 ? IdleOutcome(trace) : Idle::Unknown;
    return answer;
}

std::string LevelTrial::Describe(const Answer& answer) {
    std::string text = answer.completes ? "The autoplayer completes it (" + answer.autoplayLine + ")."
                                        : "The autoplayer does not complete it (" + answer.autoplayLine + ").";
    switch (answer.idle) {
        case Idle::Fails:
            return text + "\nDoing nothing fails it.";
        case Idle::Completes:
            return text + "\nDoing nothing completes it: no press is needed.";
        case Idle::Waits:
            return text + "\nDoing nothing neither fails nor completes it within " +
                   std::to_string(answer.idleSeconds) + " s: the car waits.";
        case Idle::Unknown:
            break;
    }
    return text + "\nThe idle run could not be made.";
}

bool LevelTrial::Launch(const std::filesystem::path& game, const std::filesystem::path& levelFile,
                        const std::filesystem::path& work) {
    std::error_code error;
    std::filesystem::create_directories(work, error);
    // The trailing & puts the game in the background, so the editor does not wait for it to close;
    // the redirects discard its output.
    return std::system((GameCommand(game, levelFile, work / "play") + " >/dev/null 2>&1 &").c_str()) == 0;
}

}  // namespace rw

#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace rw {

namespace {

template <class Integer>
std::optional<Integer> ParseInteger(const std::string& text) {
    Integer value{};
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseSeconds(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || text.empty() || !std::isfinite(value) || value < 0.0f) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<LaunchOptions> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value (see --help)";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--data-dir") {
            const std::string* dir = value();
            if (dir == nullptr) {
                return std::nullopt;
            }
            if (dir->empty()) {
                error = "--data-dir needs a folder, got an empty text";
                return std::nullopt;
            }
            options.dataDir = *dir;
        } else if (option == "--seed") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            options.seed = ParseInteger<uint64_t>(*text);
            if (!options.seed) {
                error = "--seed needs a whole number of 0 or more, got '" + *text + "'";
                return std::nullopt;
            }
        } else if (option == "--frames") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            options.frames = ParseInteger<int64_t>(*text);
            if (!options.frames || *options.frames < 0) {
                error = "--frames needs a whole number of 0 or more, got '" + *text + "'";
                return std::nullopt;
            }
        } else if (option == "--after") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            options.after = ParseSeconds(*text);
            if (!options.after) {
                error = "--after needs seconds, 0 or more, got '" + *text + "'";
                return std::nullopt;
            }
        } else if (option == "--scenario" || option == "--trace" || option == "--screenshot") {
            const std::string* file = value();
            if (file == nullptr) {
                return std::nullopt;
            }
            if (file->empty()) {
                error = option + " needs a file, got an empty text";
                return std::nullopt;
            }
            (option == "--scenario" ? options.scenario
             : option == "--trace"  ? options.trace
                                    : options.screenshot) = *file;
        } else if (option == "--level" || option == "--levels") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            std::optional<int32_t> number = ParseInteger<int32_t>(*text);
            if (!number || *number < 1) {
                error = option + " needs a whole number of 1 or more, got '" + *text + "'";
                return std::nullopt;
            }
            (option == "--level" ? options.level : options.levels) = number;
        } else if (option == "--reset-progress") {
            options.resetProgress = true;
        } else if (option == "--offline") {
            options.offline = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else {
            error = "unknown option '" + option + "' (see --help)";
            return std::nullopt;
        }
    }
    if (options.trace && !options.scenario) {
        error = "--trace needs --scenario FILE: only a scenario run writes a trace";
        return std::nullopt;
    }
    if (options.levels && !options.autoplay) {
        error = "--levels needs --autoplay";
        return std::nullopt;
    }
    if (options.screenshot && options.headless) {
        error = "--screenshot needs the window: it cannot be used with --headless";
        return std::nullopt;
    }
    if (options.after && !options.screenshot) {
        error = "--after needs --screenshot FILE: it says when the screenshot is taken";
        return std::nullopt;
    }
    if (options.screenshot && options.frames) {
        error = "--screenshot and --frames cannot run together; --after S says when the screenshot is taken";
        return std::nullopt;
    }
    if (options.scenario && options.autoplay) {
        error = "--scenario and --autoplay cannot run together; a scenario turns the bot on with {\"bot\": true}";
        return std::nullopt;
    }
    return options;
}

std::string CommandLine::HelpText() {
    return "Roadwright: a driving puzzle. The car drives itself; press red, yellow and blue to work the\n"
           "bridges, lifts, turntables and barriers of that colour in time.\n"
           "\n"
           "usage: roadwright [options]\n"
           "  --headless        run without a window\n"
           "  --frames N        run N frames, then exit: headless frames of 1/60 s; in the window as fast as\n"
           "                    they come (no vsync), then print the mean, median and 95th percentile frame time\n"
           "                    (with --scenario or --autoplay in the window: time their frames, stop after N)\n"
           "  --data-dir DIR    keep progress, the log and analytics in DIR instead of the user's folder\n"
           "  --seed N          seed the random numbers, so a run repeats exactly\n"
           "  --level N         start at level N (saved as the current level)\n"
           "  --reset-progress  forget every saved setting and all progress first\n"
           "  --offline         run as if there were no network (no effect yet)\n"
           "  --scenario FILE   run a scripted scenario (in the window, or with --headless); exits 1 naming the\n"
           "                    step that failed\n"
           "  --trace FILE      with --scenario: write the run's trace, one JSON line per record\n"
           "  --autoplay        let the autoplayer play from the saved level on, one line per level\n"
           "  --levels N        with --autoplay: stop after N levels\n"
           "  --screenshot FILE write the frame shown after --after seconds as PNG, then exit (needs the window)\n"
           "  --after S         with --screenshot: seconds of play first, counted in frames of 1/60 s (default 0)\n"
           "  --help            show this text\n";
}

}  // namespace rw

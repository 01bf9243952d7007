/*
 * Turns the program's arguments into a LaunchOptions by looking each one up in a constant table. A
 * row ties an option's spelling to a pointer to the member it sets, and the type of that member
 * selects the Read overload that parses the value. The same rows supply the limits, the wording of
 * a rejection and the help text, so an option is described in one place. Combinations are judged
 * after the whole line has been read, since options may come in any order. The first problem found
 * ends the parse with a message and no options; nothing is kept from one call to the next.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/FloatText.h"

namespace rw {

namespace {

// The field of LaunchOptions an option sets; its type says how the value is read.
using OptionField = std::variant<bool LaunchOptions::*, std::optional<std::string> LaunchOptions::*,
                                 std::optional<uint64_t> LaunchOptions::*, std::optional<int64_t> LaunchOptions::*,
                                 std::optional<int32_t> LaunchOptions::*, std::optional<float> LaunchOptions::*,
                                 std::optional<LaunchOptions::AdsMode> LaunchOptions::*,
                                 std::optional<LaunchOptions::Presses> LaunchOptions::*>;

// One option as data. Rows are written with designated initialisers, which have to follow the
// order the members are declared in, so moving a member here means reordering the rows too.
struct OptionRow {
    // Compared whole and with its case, dashes included, so "--Level" and "--level=3" are both
    // unknown options.
    std::string_view name = {};
    // The value's name in the help ("N", "FILE"); empty for a switch, which takes no value.
    std::string_view valueName = {};
    // Has to be given in each row: left out, the variant would hold a null pointer to a bool
    // member, and Parse writes through whatever pointer it finds here.
    OptionField field;
    // What a rejected value should have been, as the message says it: "--level needs <this>, got '0'".
    std::string_view needs = {};
    // Numbers outside these are rejected; `needs` states both.
    double minimum = 0.0;
    // Both limits count for numeric fields alone. A numeric row that leaves them out would accept
    // nothing but 0, so it has to state at least its maximum.
    double maximum = 0.0;
    // Its lines in the help; a line break starts a line under the first one's text.
    std::string_view help = {};
    // Another spelling the option answers to, not shown in the help.
    std::string_view alias = {};
};

// A level number, a count of levels: anything a 32-bit whole number holds.
constexpr std::string_view LevelNumber = "a whole number from 1 to 2147483647";
// Repeats the limit the text above states, which nothing checks against it, so the two change
// together. A double holds this value exactly, so the range test is exact at the upper end.
constexpr double LevelNumberMaximum = 2147483647.0;
// For a text option the one value turned down is the empty one; whether the file exists is not
// looked at during parsing.
constexpr std::string_view AFile = "a file";

// In the order the help lists them.
constexpr std::array OptionTable{
    OptionRow{.name = "--headless", .field = &LaunchOptions::headless, .help = "run without a window"},
    OptionRow{.name = "--frames",
              .valueName = "N",
              .field = &LaunchOptions::frames,
              // Nineteen days of headless frames: more is a typing slip.
              .needs = "a whole number from 0 to 100000000",
              .maximum = 1e8,
              .help = "run N frames, then exit: headless frames of 1/60 s; in the window as fast as\n"
                      "they come (no vsync), then print the mean, median and 95th percentile frame time\n"
                      "(with --scenario or --autoplay: stop after N of their frames, timed in the window)"},
    OptionRow{.name = "--data-dir",
              .valueName = "DIR",
              .field = &LaunchOptions::dataDir,
              .needs = "a folder",
              .help = "keep progress, the log and analytics in DIR instead of the user's folder"},
    OptionRow{.name = "--seed",
              .valueName = "N",
              .field = &LaunchOptions::seed,
              .needs = "a whole number from 0 to 18446744073709551615",
              .maximum = 18446744073709551615.0,
              .help = "seed the random numbers, so a run repeats exactly"},
    OptionRow{.name = "--level",
              .valueName = "N",
              .field = &LaunchOptions::level,
              .needs = LevelNumber,
              .minimum = 1.0,
              .maximum = LevelNumberMaximum,
              .help = "start at level N (saved as the current level)"},
    OptionRow{.name = "--level-file",
              .valueName = "FILE",
              .field = &LaunchOptions::levelFile,
              .needs = AFile,
              .help = "play the level template FILE as level 1 instead of the game's levels"},
    OptionRow{.name = "--reset-progress",
              .field = &LaunchOptions::resetProgress,
              .help = "forget every saved setting and all progress first"},
    OptionRow{.name = "--offline",
              .field = &LaunchOptions::offline,
              .help = "run as if there were no network (the game waits behind its overlay)"},
    OptionRow{.name = "--ads",
              .valueName = "MODE",
              .field = &LaunchOptions::ads,
              .needs = "fill, nofill or fail",
              .help = "how the game's local ad network answers: fill (every request, the default),\n"
                      "nofill (none) or fail (ads load but fail to open); wins over a scenario's \"ads\""},
    OptionRow{.name = "--scenario",
              .valueName = "FILE",
              .field = &LaunchOptions::scenario,
              .needs = AFile,
              .help = "run a scripted scenario (in the window, or with --headless); exits 1 naming the\n"
                      "step that failed"},
    OptionRow{.name = "--trace",
              .valueName = "FILE",
              .field = &LaunchOptions::trace,
              .needs = AFile,
              .help = "with --scenario: write the run's trace, one JSON line per record"},
    OptionRow{.name = "--autoplay",
              .field = &LaunchOptions::autoplay,
              .help = "let the autoplayer play from the saved level on, one line per level"},
    OptionRow{.name = "--levels",
              .valueName = "N",
              .field = &LaunchOptions::levels,
              .needs = LevelNumber,
              .minimum = 1.0,
              .maximum = LevelNumberMaximum,
              .help = "with --autoplay: stop after N levels"},
    OptionRow{.name = "--presses",
              .valueName = "HOW",
              .field = &LaunchOptions::presses,
              .needs = "skilled or random",
              .help = "with --autoplay: press colours as a skilled player (the default) or at random"},
    OptionRow{.name = "--errands",
              .field = &LaunchOptions::errands,
              .help = "with --autoplay: between levels also buy and pick paints in the shop, take the\n"
                      "spinner's prize with Ok or Use and watch rewarded videos"},
    OptionRow{.name = "--print-saves",
              .field = &LaunchOptions::printSaves,
              .help = "with --autoplay: print the saved level, coins, keys and vehicles after every\n"
                      "change of them, once it is on disk"},
    OptionRow{.name = "--background",
              .valueName = "S",
              .field = &LaunchOptions::backgroundAfter,
              .needs = "seconds from 0 to 86400",
              .maximum = 86400.0,
              .help = "with --autoplay: after S seconds of play go to the background as a phone sends\n"
                      "the game there (everything is committed), say so and wait to be ended"},
    OptionRow{.name = "--screenshot",
              .valueName = "FILE",
              .field = &LaunchOptions::screenshot,
              .needs = AFile,
              .help = "write the frame shown after --after seconds as PNG, then exit (needs the window)"},
    OptionRow{.name = "--after",
              .valueName = "S",
              .field = &LaunchOptions::after,
              .needs = "seconds from 0 to 86400",
              .maximum = 86400.0,
              .help = "with --screenshot: seconds of play first, counted in frames of 1/60 s (default 0)"},
    OptionRow{.name = "--scene",
              .valueName = "NAME",
              .field = &LaunchOptions::scene,
              .needs = "the name of a scene in assets/scenes",
              .help = "open the scene NAME of assets/scenes instead of the game (Showcase: the design aids)"},
    OptionRow{.name = "--help", .field = &LaunchOptions::help, .help = "show this text", .alias = "-h"},
};

// Options that each parse but cannot be given together, checked in this order once every option has been read.
struct OptionConflict {
    // True when the combination is to be refused. The lambdas in the table capture nothing, so
    // they convert to plain function pointers and the table can stay constexpr.
    bool (*applies)(const LaunchOptions& options);
    std::string_view message;
};

// The first entry that applies gives the message, so the order decides what the user reads:
// --screenshot with both --headless and --frames is told about --headless. The optional fields are
// tested for being given, not for their value, so "--after 0" without --screenshot is refused as
// well. GameBoot leans on these rules, for example when it takes a screenshot from the window
// session without checking that there is one.
constexpr std::array OptionConflicts{
    OptionConflict{[](const LaunchOptions& options) { return options.trace && !options.scenario; },
                   "--trace needs --scenario FILE: only a scenario run writes a trace"},
    OptionConflict{[](const LaunchOptions& options) { return options.levels && !options.autoplay; },
                   "--levels needs --autoplay"},
    OptionConflict{[](const LaunchOptions& options) { return options.presses && !options.autoplay; },
                   "--presses needs --autoplay"},
    OptionConflict{[](const LaunchOptions& options) { return options.errands && !options.autoplay; },
                   "--errands needs --autoplay"},
    OptionConflict{[](const LaunchOptions& options) { return options.printSaves && !options.autoplay; },
                   "--print-saves needs --autoplay"},
    OptionConflict{[](const LaunchOptions& options) { return options.backgroundAfter && !options.autoplay; },
                   "--background needs --autoplay"},
    OptionConflict{[](const LaunchOptions& options) { return options.screenshot && options.headless; },
                   "--screenshot needs the window: it cannot be used with --headless"},
    OptionConflict{[](const LaunchOptions& options) { return options.after && !options.screenshot; },
                   "--after needs --screenshot FILE: it says when the screenshot is taken"},
    OptionConflict{[](const LaunchOptions& options) { return options.screenshot && options.frames; },
                   "--screenshot and --frames cannot run together; --after S says when the screenshot is taken"},
    OptionConflict{[](const LaunchOptions& options) { return options.scenario && options.autoplay; },
                   "--scenario and --autoplay cannot run together; a scenario turns the bot on with {\"bot\": true}"},
    OptionConflict{[](const LaunchOptions& options) { return options.levelFile && options.level; },
                   "--level-file and --level cannot run together: the file is level 1"},
    OptionConflict{[](const LaunchOptions& options) { return options.levelFile && options.scene; },
                   "--level-file needs the game's main scene; it cannot be used with --scene"},
    OptionConflict{[](const LaunchOptions& options) { return options.scene && options.autoplay; },
                   "--scene and --autoplay cannot run together: the autoplayer plays the game's levels"},
};

// Where the help text of every option starts, so they line up.
constexpr size_t HelpColumn = 20;

// The pointer leads into the constant table, so it stays valid for the whole run and nobody frees
// it; null means no row has this spelling.
const OptionRow* FindRow(std::string_view option) {
    const auto found = std::find_if(OptionTable.begin(), OptionTable.end(), [option](const OptionRow& row) {
        // Rows without an alias hold an empty one. Without the emptiness test an empty argument
        // would match the first such row and switch on --headless; with it, the argument is
        // reported as unknown.
        return option == row.name || (!row.alias.empty() && option == row.alias);
    });
    return found == OptionTable.end() ? nullptr : &*found;
}

// Accepts the text only if all of it is one number of the asked type. For whole numbers
// std::from_chars takes no leading space and no plus sign, and no minus for an unsigned type, so "
// 5", "+5" and a seed of "-1" give nothing.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<Number>) {
        read = FloatText::FromChars(text.data(), end, value);
    } else {
        read = std::from_chars(text.data(), end, value);
    }
    auto [stop, failure] = read;
    // Three ways to fail: no number or one too large for the type ("2147483648" for a 32-bit
    // field), text left over after the number ("30s" stops at the s), and an empty text.
    if (failure != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Each reads `text` into its field and says whether the value was good.
bool Read(bool& field, const std::string&, const OptionRow&) {
    // Naming a switch is what turns it on. The text and row are taken but ignored, so that Parse
    // can call each overload with the same three arguments.
    field = true;
    return true;
}

// Takes the text as it stands, spaces included. An empty one is refused, which catches a script
// whose variable expanded to nothing.
bool Read(std::optional<std::string>& field, const std::string& text, const OptionRow&) {
    if (text.empty()) {
        return false;
    }
    field = text;
    return true;
}

// Serves the integer and float fields. The text, ad mode and presses fields have overloads of
// their own, which win over this template because a non-template is preferred when both match
// equally well.
template <class Number>
bool Read(std::optional<Number>& field, const std::string& text, const OptionRow& row) {
    const std::optional<Number> value = ParseNumber<Number>(text);
    // The finiteness test matters for NaN, which compares false with both limits and would
    // otherwise pass as in range. Comparing as double rounds very large integers: the greatest
    // seed, 18446744073709551615, becomes 2 to the power 64, but so does the maximum in its row,
    // so that seed is still accepted.
    if (!value || !std::isfinite(static_cast<double>(*value)) || static_cast<double>(*value) < row.minimum ||
        static_cast<double>(*value) > row.maximum) {
        return false;
    }
    field = value;
    return true;
}

// The spelling has to match exactly, so "Fill" is refused. The field stays unset on a refusal, and
// also when the option is absent, which is how GameBoot tells that a scenario's own setting should
// stand.
bool Read(std::optional<LaunchOptions::AdsMode>& field, const std::string& text, const OptionRow&) {
    using AdsMode = LaunchOptions::AdsMode;
    constexpr std::array<std::pair<std::string_view, AdsMode>, 3> Modes{
        {{"fill", AdsMode::Fill}, {"nofill", AdsMode::NoFill}, {"fail", AdsMode::Fail}}};
    const auto found =
        std::find_if(Modes.begin(), Modes.end(), [text](const auto& entry) { return entry.first == text; });
    if (found == Modes.end()) {
        return false;
    }
    field = found->second;
    return true;
}

// The words accepted here are also listed in the row's `needs` text, so a new one has to be added
// in both places.
bool Read(std::optional<LaunchOptions::Presses>& field, const std::string& text, const OptionRow&) {
    if (text != "skilled" && text != "random") {
        return false;
    }
    // The test above has left two possible texts, so whatever is not "random" is "skilled".
    field = text == "random" ? LaunchOptions::Presses::Random : LaunchOptions::Presses::Skilled;
    return true;
}

// Builds the message from the row, for example "--level needs a whole number from 1 to 2147483647,
// got '0'".
std::string Rejection(const OptionRow& row, const std::string& text) {
    // A text field is refused for being empty and for nothing else, so the message says that in
    // words instead of showing a pair of quotes with nothing between them.
    const bool isText = std::holds_alternative<std::optional<std::string> LaunchOptions::*>(row.field);
    const std::string got = isText ? "an empty text" : "'" + text + "'";
    return std::string(row.name) + " needs " + std::string(row.needs) + ", got " + got;
}

// Gives one option's help entry: its usage padded to the help column, then its text, with a line
// break at the end.
std::string HelpLines(const OptionRow& row) {
    std::string usage = "  " + std::string(row.name);
    if (!row.valueName.empty()) {
        usage += " " + std::string(row.valueName);
    }
    // "  --frames N" has 12 characters and is filled up to 20. "  --screenshot FILE" has 19 and
    // gets a single space. A longer usage would still be kept apart from its text by one space,
    // but its text would start further right than the others.
    usage.resize(std::max(usage.size() + 1, HelpColumn), ' ');
    std::string lines;
    for (const char letter : row.help) {
        lines += letter;
        if (letter == '\n') {
            // Indents the continuation by the column width, so it starts exactly under the first
            // line's text.
            lines.append(HelpColumn, ' ');
        }
    }
    return usage + lines + "\n";
}

}  // namespace

// Reads the arguments from left to right, so when an option is given twice its later value stands.
// `error` is written on failure alone; a successful parse leaves it as the caller passed it.
std::optional<LaunchOptions> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const OptionRow* row = FindRow(option);
        if (row == nullptr) {
            error = "unknown option '" + option + "' (see --help)";
            return std::nullopt;
        }
        // A row's value name decides this, not its field type, so a row for a text or a number
        // without one would be handed its own spelling as the value.
        const bool takesValue = !row->valueName.empty();
        if (takesValue && i + 1 >= arguments.size()) {
            error = option + " needs a value (see --help)";
            return std::nullopt;
        }
        // Advancing i here uses up the value, so the loop does not read it as an option. The next
        // argument is taken whatever it looks like: "--data-dir --headless" names a folder called
        // "--headless". A switch gets its own spelling, which its reader ignores.
        const std::string& value = takesValue ? arguments[++i] : option;
        // The visit unpacks the member pointer with its real type, and applying it to `options`
        // yields the field itself, which is what picks the overload.
        const bool read = std::visit([&](auto field) { return Read(options.*field, value, *row); }, row->field);
        if (!read) {
            error = Rejection(*row, value);
            return std::nullopt;
        }
    }
    // Waits until the loop is done because an option may stand before the one it needs, as in
    // "--trace t.txt --scenario s.json".
    for (const OptionConflict& conflict : OptionConflicts) {
        if (conflict.applies(options)) {
            error = conflict.message;
            return std::nullopt;
        }
    }
    return options;
}

// Lists whatever the table holds, so a new row shows up in the help without a change here.
std::string CommandLine::HelpText() {
    std::string text =
        "Roadwright: a driving puzzle. The car drives itself; press red, yellow and blue to work the\n"
        "bridges, lifts, turntables and barriers of that colour in time.\n"
        "\n"
        "usage: roadwright [options]\n";
    for (const OptionRow& row : OptionTable) {
        text += HelpLines(row);
    }
    return text;
}

}  // namespace rw

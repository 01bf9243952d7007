// The in-process figures bench/run asks for, one mode a run, printed as lines of words and numbers for the script:
//
//   figures levels   [--assets DIR]                               level N pieces P           (every level)
//   figures play     [--assets DIR] --level L --results R --max-frames F
//                                                                 frames L COUNT MEAN_MS P99_MS  (each level played)
//   figures load     [--assets DIR] --level L --repeats N         load L PIECES FIRST_MS MEDIAN_MS
//   figures store    --data-dir DIR --repeats N                   store MEDIAN_MS
//   figures generate --out DIR --sizes A,B,C                      generated N pieces P       (each level written)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "bench/game/BenchGame.h"
#include "bench/game/FrameStats.h"
#include "bench/game/GeneratedLevels.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

using rw::bench::BenchGame;
using rw::bench::FrameStats;

// Durations are kept in seconds and multiplied by this only when printed, so 0.0025 prints as
// 2.500000.
constexpr double Milliseconds = 1000.0;

// The command line split into a mode and name-value pairs. Values stay text until a mode asks for
// them, and option names keep their leading dashes.
struct Arguments {
    std::string mode;
    std::map<std::string, std::string> options;

    std::string Text(const std::string& name, const std::string& fallback = "") const {
        const auto found = options.find(name);
        return found != options.end() ? found->second : fallback;
    }
    // The fallback stands in for an option that is absent or empty. Other text is read as decimal
    // up to the first character that does not fit, so "12x" gives 12 and "x" gives 0.
    long Number(const std::string& name, long fallback) const {
        const std::string text = Text(name);
        return text.empty() ? fallback : std::strtol(text.c_str(), nullptr, 10);
    }
    std::filesystem::path Assets() const {
        const std::string text = Text("--assets");
        return text.empty() ? rw::GameWorld::FindAssetsFolder() : std::filesystem::path(text);
    }
};

// Options are read in pairs after the mode: "play --level 3 --results 2" gives the mode "play" and
// two entries. A name given twice keeps its last value, and a last name without a value is
// ignored. Option names are not checked here.
std::optional<Arguments> Parse(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    Arguments arguments{argv[1], {}};
    for (int index = 2; index + 1 < argc; index += 2) {
        arguments.options[argv[index]] = argv[index + 1];
    }
    return arguments;
}

// Opens the game at the asked level, 1 by default, and prints the reason when that fails, so
// callers only need to turn null into an exit code.
std::unique_ptr<BenchGame> OpenGame(const Arguments& arguments) {
    std::string error;
    auto game = BenchGame::Open(arguments.Assets(), static_cast<int32_t>(arguments.Number("--level", 1)), error);
    if (!game) {
        std::fprintf(stderr, "figures: %s\n", error.c_str());
    }
    return game;
}

// The pairs come from an ordered map, so the lines are printed by rising level number.
int Levels(const Arguments& arguments) {
    auto game = OpenGame(arguments);
    if (!game) {
        return 1;
    }
    for (const auto& [level, pieces] : game->PiecesByLevel()) {
        std::printf("level %d pieces %zu\n", level, pieces);
    }
    return 0;
}

// Prints one line for each level with timed frames, and may cover several levels, since the
// autoplayer goes on until enough results or frames are in.
int Play(const Arguments& arguments) {
    auto game = OpenGame(arguments);
    if (!game) {
        return 1;
    }
    const auto frames =
        game->Play(static_cast<size_t>(arguments.Number("--results", 1)), arguments.Number("--max-frames", 1000000));
    for (const auto& [level, seconds] : frames) {
        const FrameStats stats(seconds);
        std::printf("frames %d %zu %.6f %.6f\n", level, seconds.size(), stats.Mean() * Milliseconds,
                    stats.Percentile(99.0) * Milliseconds);
    }
    // A run that timed no frame of play has no figure to give, so it counts as failed.
    return frames.empty() ? 1 : 0;
}

int Load(const Arguments& arguments) {
    auto game = OpenGame(arguments);
    if (!game) {
        return 1;
    }
    const int32_t level = static_cast<int32_t>(arguments.Number("--level", 1));
    // A level the catalogue does not have is reported with 0 pieces, because the map's index
    // operator adds a missing entry as zero.
    const size_t pieces = game->PiecesByLevel()[level];
    std::vector<double> loads = game->TimeLoads(static_cast<int32_t>(arguments.Number("--repeats", 21)));
    // Taken before the list is moved into FrameStats, which sorts it and so loses which load came
    // first.
    const double first = loads.front();
    std::printf("load %d %zu %.6f %.6f\n", level, pieces, first * Milliseconds,
                FrameStats(std::move(loads)).Median() * Milliseconds);
    return 0;
}

// Measures a store kept in a file, unlike the other modes that play on one in memory. It needs no
// game or assets, only a folder, which is created when missing.
int Store(const Arguments& arguments) {
    const std::filesystem::path folder = arguments.Text("--data-dir");
    if (folder.empty()) {
        std::fprintf(stderr, "figures: store needs --data-dir\n");
        return 2;
    }
    std::filesystem::create_directories(folder);
    auto store = rw::KeyValueStore::Open(rw::KeyValueStore::StoreFileIn(folder));
    std::vector<double> writes;
    const long repeats = arguments.Number("--repeats", 51);
    for (long repeat = 0; repeat < repeats; ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        // The value grows by one each time, so no write in the loop repeats the one before it.
        store->SetInt("Coin", static_cast<int32_t>(repeat));
        writes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("store %.6f\n", FrameStats(std::move(writes)).Median() * Milliseconds);
    return 0;
}

// Turns the list of sizes into generated levels, numbered in the order given. Here the assets
// option names the folder the levels borrow their pieces from, and the out option the one that is
// written.
int Generate(const Arguments& arguments) {
    std::vector<size_t> sizes;
    const std::string list = arguments.Text("--sizes");
    for (size_t start = 0; start < list.size();) {
        // The end of the list counts as a comma, so the last size needs none after it. For
        // "50,200" the first comma is at 2 and gives 50; the next search finds nothing, stops at 6
        // and gives 200. A comma at the very end adds no size.
        const size_t comma = std::min(list.find(',', start), list.size());
        sizes.push_back(std::strtoul(list.substr(start, comma - start).c_str(), nullptr, 10));
        start = comma + 1;
    }
    std::string error;
    // The empty list is tested first, so a call without sizes never reaches WriteAssets, which
    // clears the output folder.
    if (sizes.empty() ||
        !rw::bench::GeneratedLevels::WriteAssets(arguments.Assets(), arguments.Text("--out"), sizes, error)) {
        std::fprintf(stderr, "figures: cannot generate levels: %s\n", sizes.empty() ? "no --sizes" : error.c_str());
        return 1;
    }
    for (size_t index = 0; index < sizes.size(); ++index) {
        // Numbers start at 1, as in the written catalogue, where 0 is the test level.
        std::printf("generated %zu pieces %zu\n", index + 1, sizes[index]);
    }
    return 0;
}

}  // namespace

// Exit code 2 means the command line could not be used, and 1 that the mode itself failed or had
// nothing to report.
int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = Parse(argc, argv);
    // The game's own log lines would drown the figures; its warnings still show.
    rw::Log::SetMinimumPrintedLevel(rw::Log::Level::Warning);
    const std::map<std::string, int (*)(const Arguments&)> modes{
        {"levels", Levels}, {"play", Play}, {"load", Load}, {"store", Store}, {"generate", Generate}};
    // Without arguments this is the same end iterator as for an unknown mode, so both print the
    // usage, and the arguments are read below only when they exist.
    const auto mode = arguments ? modes.find(arguments->mode) : modes.end();
    if (mode == modes.end()) {
        std::fprintf(stderr, "usage: figures levels|play|load|store|generate [options] (see bench/README.md)\n");
        return 2;
    }
    return mode->second(*arguments);
}

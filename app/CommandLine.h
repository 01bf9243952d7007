#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rw {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    // How the local ad network answers: every request filled, none filled, or filled but never opening.
    enum class AdsMode : int32_t { Fill = 0, NoFill = 1, Fail = 2 };
    // How the autoplayer presses colours: as a skilled player who sees the road, or at random.
    enum class Presses : int32_t { Skilled = 0, Random = 1 };

    bool help = false;
    // Without it the game opens its window.
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    // Headless: frames of 1/60 s. In a window: frames as fast as they come, without vsync, timed and summed up.
    std::optional<int64_t> frames;
    // Runs a scenario file (in the window, or headless), writing its trace to `trace` when given.
    std::optional<std::string> scenario;
    std::optional<std::string> trace;
    // Starts at this level: written as the saved level before the game starts.
    std::optional<int32_t> level;
    // Plays this level template file as level 1 instead of the catalogue's levels (the editor's trial runs).
    std::optional<std::string> levelFile;
    // Clears every setting before the game starts.
    bool resetProgress = false;
    // The device reports no network: the game stops behind its no-connection overlay.
    bool offline = false;
    bool autoplay = false;
    // With autoplay: stop after this many level results.
    std::optional<int32_t> levels;
    std::optional<Presses> presses;
    // With autoplay: between levels also shop, take the spinner's prize either way and watch rewarded videos.
    bool errands = false;
    // With autoplay: a line on standard output after every change of the saved progress, once it is on disk.
    bool printSaves = false;
    // With autoplay: after this many seconds of play the run goes to the background as a phone would send it
    // there (everything is committed), says so, and waits to be ended.
    std::optional<float> backgroundAfter;
    // Writes the frame rendered after `after` seconds of play (whole frames of 1/60 s) as PNG, then exits.
    std::optional<std::string> screenshot;
    std::optional<float> after;
    // Overrides a scenario's "fill"; without either, every request is filled.
    std::optional<AdsMode> ads;
    // Opens this scene of assets/scenes ("Showcase") instead of the main scene.
    std::optional<std::string> scene;
};

class CommandLine {
public:
    // Returns the options, or nothing with a one-line message in `error` naming the option at fault.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string HelpText();
};

}  // namespace rw

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"

namespace rw {

// The running game: the asset database over the game's assets/ folder and the scene with the main scene loaded
// into it, with the keyboard shortcuts listening. The database outlives the scene, whose objects share its assets.
class GameWorld {
public:
    static constexpr const char* MainScenePath = "scenes/Main.json";
    // The file of the scene `name` ("Showcase"): scenes/<name>.json.
    static std::string ScenePath(std::string_view name);
    // The portrait screen headless runs lay the UI out on.
    static constexpr int32_t HeadlessWidth = 1080;
    static constexpr int32_t HeadlessHeight = 1920;

    // The game's assets/ folder: the first one holding the main scene in the program's folder or a folder above
    // it (a build folder sits inside the repository), else the source tree's, compiled in. Empty when neither has
    // it.
    static std::filesystem::path FindAssetsFolder();

    // Which screen the UI is laid out on.
    enum class ScreenSize : int32_t {
        // The portrait default, HeadlessWidth x HeadlessHeight.
        Headless = 0,
        // The one the window set (Window::SyncScreen), left as it is.
        Window = 1,
    };

    explicit GameWorld(const std::filesystem::path& assetsFolder);

    // Sets the screen and loads the main scene; false, with why in `error`, when it cannot.
    bool LoadMainScene(std::string& error, ScreenSize screen = ScreenSize::Headless);
    // The same for another scene of the assets folder, by its path there ("scenes/Showcase.json").
    bool LoadScene(const std::string& path, std::string& error, ScreenSize screen = ScreenSize::Headless);

    // Plays the level template in `file` (anywhere on disk; its references lead into the assets folder) instead
    // of the catalogue's: the loaded scene's level manager gets a catalogue whose level 1 is that file, so the
    // next pre-start places it. The saved level must be 1. False, with why in `error`, when the file is not a
    // level or the scene has no level manager.
    bool UseLevelFile(const std::filesystem::path& file, std::string& error);
    // The asset path a level file is served under: levels/<its file name>.
    static std::string LevelFilePath(const std::filesystem::path& file);

    Scene& scene() { return _scene; }
    AssetDatabase& assets() { return _assets; }

private:
    AssetDatabase _assets;
    Scene _scene;
};

}  // namespace rw

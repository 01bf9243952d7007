#pragma once

#include <filesystem>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"

namespace rw {

// The running game: the asset database over the game's assets/ folder and the scene with the main scene loaded
// into it. The database outlives the scene, whose objects share its assets.
class GameWorld {
public:
    static constexpr const char* MainScenePath = "scenes/Main.json";
    // The portrait screen headless runs lay the UI out on.
    static constexpr int32_t HeadlessWidth = 1080;
    static constexpr int32_t HeadlessHeight = 1920;

    // The game's assets/ folder: the first one holding the main scene in the program's folder or a folder above
    // it (a build folder sits inside the repository), else the source tree's, compiled in. Empty when neither has
    // it.
    static std::filesystem::path FindAssetsFolder();

    explicit GameWorld(const std::filesystem::path& assetsFolder);

    // Sets the headless screen size and loads the main scene; false, with why in `error`, when it cannot.
    bool LoadMainScene(std::string& error);

    Scene& scene() { return _scene; }
    AssetDatabase& assets() { return _assets; }

private:
    AssetDatabase _assets;
    Scene _scene;
};

}  // namespace rw

#include "app/GameWorld.h"

#include <system_error>

#include "app/KeyShortcuts.h"
#include "platform/prefab/SceneFile.h"
#include "platform/ui/Screen.h"

namespace rw {

namespace {

bool HoldsMainScene(const std::filesystem::path& assets) {
    std::error_code error;
    return std::filesystem::is_regular_file(assets / GameWorld::MainScenePath, error);
}

}  // namespace

std::filesystem::path GameWorld::FindAssetsFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (std::filesystem::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            if (HoldsMainScene(folder / "assets")) {
                return folder / "assets";
            }
            if (folder == folder.root_path()) {
                break;
            }
        }
    }
#ifdef ROADWRIGHT_ASSETS_DIR
    if (HoldsMainScene(ROADWRIGHT_ASSETS_DIR)) {
        return ROADWRIGHT_ASSETS_DIR;
    }
#endif
    return {};
}

GameWorld::GameWorld(const std::filesystem::path& assetsFolder) : _assets(assetsFolder) {}

std::string GameWorld::ScenePath(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

bool GameWorld::LoadMainScene(std::string& error, ScreenSize screen) {
    return LoadScene(MainScenePath, error, screen);
}

bool GameWorld::LoadScene(const std::string& path, std::string& error, ScreenSize screen) {
    if (screen == ScreenSize::Headless) {
        Screen::SetSize(HeadlessWidth, HeadlessHeight);
    }
    // Listening before anything in the scene can press a key.
    _scene.System<KeyShortcuts>();
    if (SceneFile::Load(_scene, _assets, path).empty()) {
        const std::string what = path == MainScenePath ? "the main scene '" : "the scene '";
        error = what + (_assets.root() / path).string() + "' cannot be loaded (see the log)";
        return false;
    }
    return true;
}

}  // namespace rw

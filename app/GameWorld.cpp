/*
 * Locates the assets folder, loads a scene from it and can swap the level catalogue for one built
 * around a single file. Scenes and level files are both read through the one asset database that
 * the constructor sets over the folder. A scene with a LevelManager has to be loaded before a
 * level file can be used, since it is that manager's catalogue that gets replaced. Loading
 * failures come back as false with the reason in `error`.
 */
#include "app/GameWorld.h"

#include <system_error>

#include "app/KeyShortcuts.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/Levels.h"
#include "platform/assets/AssetReadContext.h"
#include "platform/core/Log.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/SceneFile.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Screen.h"

namespace rw {

namespace {

bool HoldsMainScene(const std::filesystem::path& assets) {
    // The error_code overload does not throw, so a folder that cannot be examined simply counts as
    // not holding the scene.
    std::error_code error;
    return std::filesystem::is_regular_file(assets / GameWorld::MainScenePath, error);
}

}  // namespace

std::filesystem::path GameWorld::FindAssetsFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Nearest folder first: a program at /repo/build/game tries /repo/build/assets, then
        // /repo/assets, then /assets.
        for (std::filesystem::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            if (HoldsMainScene(folder / "assets")) {
                return folder / "assets";
            }
            // The parent of a root path is the root itself, never empty, so without this break the
            // walk would not end.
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

std::string GameWorld::LevelFilePath(const std::filesystem::path& file) {
    // Only the file name survives: /tmp/a/L7.json becomes levels/L7.json, and so does
    // /tmp/b/L7.json.
    return "levels/" + file.filename().string();
}

bool GameWorld::UseLevelFile(const std::filesystem::path& file, std::string& error) {
    const std::string path = LevelFilePath(file);
    // Mounting comes first because the load below, and the catalogue's references after it, ask
    // for the file by its asset path.
    if (!_assets.Mount(path, file)) {
        error = "the level file '" + file.string() + "' has no usable name";
        return false;
    }
    std::string why;
    const std::shared_ptr<const Prefab> level = _assets.Load<Prefab>(path, &why);
    if (level == nullptr) {
        error = "the level file '" + file.string() + "' cannot be loaded: " + why;
        return false;
    }
    if (level->RootComponent<Level>() == nullptr) {
        error = "the level file '" + file.string() + "' is not a level: its root has no Level component";
        return false;
    }
    auto* manager = _scene.FindObjectOfType<LevelManager>(true);
    if (manager == nullptr) {
        error = "the scene has no LevelManager to play the level file with";
        return false;
    }
    // Entry 0 stands for the test level, so the file is level 1 and whatever comes after it.
    auto catalogue = std::make_shared<Levels>();
    // The catalogue is filled through reflection from JSON built here, with both entries of
    // listLevel naming the mounted file.
    const Json reference = {{"asset", path}};
    AssetReadContext context(path, _assets);
    Reflection::ReadFields(*TypeRegistry::Get<Levels>(), catalogue.get(),
                           Json{{"listLevel", Json::array({reference, reference})}}, context);
    catalogue->path = path;
    // All checks have passed by now; a failure above returns with the manager's catalogue
    // unchanged, though the mount stays.
    manager->levelSO = AssetRef<Levels>(std::shared_ptr<const Levels>(std::move(catalogue)));
    Log::Info("Playing the level file " + file.string() + ".");
    return true;
}

}  // namespace rw

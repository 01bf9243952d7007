// Photographs the all-levels panel in a window. The shipped catalogue never reaches a level numbered 54, the first
// that counts as the last, so the probe starts level 1 with the Space key, lets its copy count as the last level and
// completes it the way the finish does, then waits for the panel to settle. all_levels_probe OUT.png
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameWorld.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "platform/input/KeyInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

void RunSeconds(rw::Scene& scene, rw::Window& window, float seconds) {
    for (int frame = static_cast<int>(seconds / FrameSeconds); frame > 0; --frame) {
        scene.Step(FrameSeconds);
        window.Present();
    }
}

}  // namespace

// The window outlives the world, so the renderer frees its GL objects while the context is still there.
int Photograph(const char* file) {
    rw::Window::Options options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<rw::Window> window = rw::Window::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "all_levels_probe: %s\n", error.c_str());
        return 1;
    }
    window->SyncScreen();
    rw::GameWorld world(rw::GameWorld::FindAssetsFolder());
    rw::Renderer& renderer = world.scene().System<rw::Renderer>();
    if (!renderer.Attach(*window, error) || !world.LoadMainScene(error, rw::GameWorld::ScreenSize::Window)) {
        std::fprintf(stderr, "all_levels_probe: %s\n", error.c_str());
        return 1;
    }
    rw::Scene& scene = world.scene();
    RunSeconds(scene, *window, 1.0f);
    scene.System<rw::KeyInput>().Press(rw::KeyInput::Key::Space);
    RunSeconds(scene, *window, 1.0f);
    if (!rw::LevelManager::currentLevel) {
        std::fprintf(stderr, "all_levels_probe: no level on the scene\n");
        return 1;
    }
    rw::LevelManager::currentLevel->levelID = std::to_string(rw::LevelManager::LastLevelID);
    rw::LevelManager::LevelComplete();
    RunSeconds(scene, *window, 1.0f);
    scene.Step(FrameSeconds);
    if (!renderer.SaveScreenshot(file, error)) {
        std::fprintf(stderr, "all_levels_probe: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: all_levels_probe OUT.png\n");
        return 2;
    }
    rw::KeyValueStore::Install(rw::KeyValueStore::OpenInMemory());
    const int exitCode = Photograph(argv[1]);
    rw::KeyValueStore::Install(nullptr);
    return exitCode;
}

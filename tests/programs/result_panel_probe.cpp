// Photographs a result panel in a window: result_panel_probe OUT.png complete|fail|all-levels
//
// The game is played to the panel with the keys a player would press, as fast as the machine allows and without
// drawing, then the renderer joins and the panel is drawn for half a second and saved. Drawing every frame of the
// road on a software rasterizer would take minutes for a picture of the one screen that matters here.
//   complete    level 1 with Space, then 1 to lower its bridge, to its completion panel
//   fail        level 4 with Space and nothing more: nobody turns its turntable and the car runs off the road, to
//               the fail panel
//   all-levels  level 1 is started with Space, its copy is made to count as the last (rather than playing the 54
//               levels before it) and it is completed as the finish does
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameWorld.h"
#include "flow/GameManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "platform/input/KeyInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"

namespace {

using rw::GameManager;
using rw::KeyInput;

constexpr float FrameSeconds = 1.0f / 60.0f;

class Play {
public:
    explicit Play(rw::Scene& scene) : _scene(scene) {}

    void Seconds(float seconds) {
        for (int frame = static_cast<int>(seconds / FrameSeconds); frame > 0; --frame) {
            _scene.Step(FrameSeconds);
        }
    }
    void Press(KeyInput::Key key) { _scene.System<KeyInput>().Press(key); }
    // False when the state did not come within `seconds`.
    bool Until(GameManager::GameStates state, float seconds) {
        for (int frame = static_cast<int>(seconds / FrameSeconds); frame > 0; --frame) {
            _scene.Step(FrameSeconds);
            if (State() == state) {
                return true;
            }
        }
        return false;
    }

private:
    GameManager::GameStates State() const {
        const GameManager* manager = _scene.FindObjectOfType<GameManager>();
        return manager != nullptr ? manager->GameState() : GameManager::GameStates::Menu;
    }

    rw::Scene& _scene;
};

bool PlayTo(std::string_view moment, Play& play) {
    play.Seconds(1.0f);
    play.Press(KeyInput::Key::Space);
    if (moment == "complete") {
        // Red lowers level 1's bridge.
        play.Seconds(0.5f);
        play.Press(KeyInput::Key::Digit1);
        return play.Until(GameManager::GameStates::Complete, 60.0f);
    }
    if (moment == "fail") {
        // Nobody turns level 4's turntable, and the car drives off it.
        return play.Until(GameManager::GameStates::Fail, 40.0f);
    }
    play.Seconds(1.0f);
    if (!rw::LevelManager::currentLevel) {
        return false;
    }
    rw::LevelManager::currentLevel->levelID = std::to_string(rw::LevelManager::LastLevelID);
    rw::LevelManager::LevelComplete();
    return true;
}

// The window outlives the world, so the renderer frees its GL objects while the context is still there.
int Photograph(const char* file, std::string_view moment) {
    rw::KeyValueStore::Current().SetInt("Level", moment == "fail" ? 4 : 1);
    rw::Window::Options options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<rw::Window> window = rw::Window::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "result_panel_probe: %s\n", error.c_str());
        return 1;
    }
    window->SyncScreen();
    rw::GameWorld world(rw::GameWorld::FindAssetsFolder());
    if (!world.LoadMainScene(error, rw::GameWorld::ScreenSize::Window)) {
        std::fprintf(stderr, "result_panel_probe: %s\n", error.c_str());
        return 1;
    }
    Play play(world.scene());
    if (!PlayTo(moment, play)) {
        std::fprintf(stderr, "result_panel_probe: the %s panel did not come\n", std::string(moment).c_str());
        return 1;
    }
    rw::Renderer& renderer = world.scene().System<rw::Renderer>();
    if (!renderer.Attach(*window, error)) {
        std::fprintf(stderr, "result_panel_probe: %s\n", error.c_str());
        return 1;
    }
    for (int frame = 0; frame < 30; ++frame) {
        world.scene().Step(FrameSeconds);
        window->Present();
    }
    world.scene().Step(FrameSeconds);
    if (!renderer.SaveScreenshot(file, error)) {
        std::fprintf(stderr, "result_panel_probe: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view moment = argc == 3 ? argv[2] : "";
    if (moment != "complete" && moment != "fail" && moment != "all-levels") {
        std::fprintf(stderr, "usage: result_panel_probe OUT.png complete|fail|all-levels\n");
        return 2;
    }
    rw::KeyValueStore::Install(rw::KeyValueStore::OpenInMemory());
    const int exitCode = Photograph(argv[1], moment);
    rw::KeyValueStore::Install(nullptr);
    return exitCode;
}

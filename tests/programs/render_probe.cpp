// Opens a hidden window, runs the main scene for some frames and saves what it shows: a quick look at the
// renderer without the whole game loop. render_probe OUT.png [FRAMES] [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

// Renders the main scene off screen and writes the last frame to the PNG named by the first
// argument. The window comes first because the renderer attaches to it, and being declared before
// the world it is destroyed after it. Each step that can fail ends the run with status 1, its
// message on stderr; missing arguments give 2.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_probe OUT.png [FRAMES] [WIDTH HEIGHT]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
    rw::Window::Options options;
    options.hidden = true;
    options.vsync = false;
    // The size is taken only as a pair: with a width but no height, argc is 4 and the default size
    // stays.
    if (argc > 4) {
        options.width = std::atoi(argv[3]);
        options.height = std::atoi(argv[4]);
    }
    std::string error;
    std::unique_ptr<rw::Window> window = rw::Window::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "render_probe: %s\n", error.c_str());
        return 1;
    }
    rw::GameWorld world(rw::GameWorld::FindAssetsFolder());
    if (!world.LoadMainScene(error)) {
        std::fprintf(stderr, "render_probe: %s\n", error.c_str());
        return 1;
    }
    window->SyncScreen();
    rw::Renderer& renderer = world.scene().System<rw::Renderer>();
    if (!renderer.Attach(*window, error)) {
        std::fprintf(stderr, "render_probe: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        world.scene().Step(1.0f / 60.0f);
        // The last frame is left unpresented for the screenshot below: 60 frames make 60 steps but
        // 59 presents.
        if (i + 1 < frames) {
            window->Present();
        }
    }
    if (!renderer.SaveScreenshot(argv[1], error)) {
        std::fprintf(stderr, "render_probe: %s\n", error.c_str());
        return 1;
    }
    std::printf("render_probe: %s (%d x %d, %d samples, vsync %s)\n", argv[1],
                static_cast<int>(window->drawableSize().x), static_cast<int>(window->drawableSize().y),
                window->samples(), window->vsync() ? "on" : "off");
    return 0;
}

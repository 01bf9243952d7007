// roadwright-editor [FILE] [--select PATH] [--screenshot PNG [--frames N]]
//
// The level editor. FILE is a prefab or data asset path inside the assets folder ("levels/Level_03.json") or a level
// description (assets/levels/src/Level_03.txt), which is saved back as a description; without it a new level
// opens. --select selects an object by its path from the root. --screenshot draws N frames (10 by
// default) in a hidden window and writes the last one as PNG, for pictures of the editor.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameWorld.h"
#include "editor/views/EditorApp.h"

int main(int argc, char** argv) {
    rw::EditorApp::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--select" && hasValue) {
            options.select = argv[++i];
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (argument == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (argument == "--help" || argument == "-h") {
            std::puts("usage: roadwright-editor [FILE] [--select PATH] [--screenshot PNG [--frames N]]");
            return 0;
        } else if (!argument.empty() && argument[0] == '-') {
            std::fprintf(stderr, "roadwright-editor: unknown option %s\n", argument.c_str());
            return 2;
        } else {
            options.open = argument;
        }
    }
    if (options.screenshot && options.frames <= 0) {
        options.frames = 10;
    }
    const std::filesystem::path assets = rw::GameWorld::FindAssetsFolder();
    if (assets.empty()) {
        std::fputs("roadwright-editor: the game's assets/ folder was not found\n", stderr);
        return 1;
    }
    rw::EditorApp app(assets, std::move(options));
    return app.Run();
}

#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <optional>

#include "app/GameBoot.h"
#include "platform/web/BrowserStorage.h"

namespace rw {

namespace {

EM_JS(void, TellPageRunEnded, (int exitCode), {
    if (Module.roadwrightRunEnded) {
        Module.roadwrightRunEnded(exitCode);
    }
});

EM_JS(void, TellPageFrame, (double workMilliseconds), {
    if (Module.roadwrightFrame) {
        Module.roadwrightFrame(workMilliseconds);
    }
});

// The boot lives as long as the run; the page outlives both.
GameBoot* g_boot = nullptr;

void EndRun(int exitCode) {
    delete g_boot;
    g_boot = nullptr;
    // Whatever the run's end wrote (the store's last commit) reaches IndexedDB too.
    BrowserStorage::Persist();
    TellPageRunEnded(exitCode);
}

void Frame() {
    const double start = emscripten_get_now();
    const bool goesOn = g_boot->Frame();
    TellPageFrame(emscripten_get_now() - start);
    if (goesOn) {
        return;
    }
    emscripten_cancel_main_loop();
    EndRun(g_boot->Finish());
}

}  // namespace

void BrowserLoop::Start(LaunchOptions options) {
    g_boot = new GameBoot(std::move(options));
    if (const std::optional<int> ended = g_boot->Start()) {
        EndRun(*ended);
        return;
    }
    // What the start itself wrote (a scenario's store entries), then every write from here on.
    BrowserStorage::Persist();
    BrowserStorage::PersistEveryWrite();
    // Zero frames per second: each frame comes with the browser's animation frame.
    emscripten_set_main_loop(&Frame, 0, 0);
}

}  // namespace rw

#pragma once

#include <string>
#include <string_view>

#include "app/CommandLine.h"

namespace rw {

// The game in a browser tab. The page builds the command line from its address (platform/web/page.js), and the
// browser's animation frame steps the run one frame at a time: a tab must get control back after every frame to
// show it and to deliver the next touches.
class BrowserLoop {
public:
    BrowserLoop() = delete;

    // Starts the run and hands its frames to the browser; returns at once. When the run is over (a scenario's last
    // step) the page hears its exit code.
    static void Start(LaunchOptions options);
    // Where the running game's layout puts a widget named as a scenario's tap names it (JSON: x, y, width and
    // height in canvas pixels from the top left, whether it is active, the canvas size); empty when there is none.
    static std::string WidgetRect(std::string_view target);
};

}  // namespace rw

/*
 * Parses the command line and either prints the help, with exit code 0, or starts the game;
 * arguments that do not parse put one line on stderr and give exit code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<rw::LaunchOptions> options = rw::CommandLine::Parse(arguments, error);
    if (!options) {
        std::fprintf(stderr, "roadwright: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(rw::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // main returns while the game goes on in the browser's frames.
    rw::BrowserLoop::Start(*options);
    return 0;
#else
    // Outside the browser the run's own result becomes the exit code.
    return rw::GameBoot(*options).Run();
#endif
}

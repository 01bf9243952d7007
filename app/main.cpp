#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"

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
    return rw::GameBoot(*options).Run();
}

// A scenario file of any content: refused with one line naming where, or read into steps that describe themselves.

#include <cstdlib>
#include <string>

#include "app/ScenarioParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<rw::Scenario> scenario =
        rw::ScenarioParser::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!scenario) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    for (const rw::ScenarioStep& step : scenario->steps) {
        if (step.Describe().empty()) {
            std::abort();
        }
    }
    return 0;
}

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Scenario.h"
#include "platform/json/Json.h"

namespace rw {

// Reads and checks a scenario file. A malformed one is refused as a whole, with one line saying where
// ("steps[2]") and what was expected there, so nothing half-read ever runs.
class ScenarioParser {
public:
    static std::optional<Scenario> ParseFile(const std::filesystem::path& file, std::string& error);
    static std::optional<Scenario> ParseText(std::string_view text, std::string& error);
    static std::optional<Scenario> Parse(const Json& document, std::string& error);

private:
    static bool ReadStore(const Json& store, Scenario& scenario, std::string& error);
    static bool ReadAds(const Json& ads, Scenario& scenario, std::string& error);
    static bool ReadStep(const Json& step, const std::string& where, ScenarioStep& out, std::string& error);
};

}  // namespace rw

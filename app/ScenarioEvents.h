#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

// The names of every event the game raises, as traces write them ("LevelManager.OnLevelComplete"): what a
// scenario's "until" may wait for. A name outside the list would only ever wait out its timeout, so the parser
// refuses it at once.
class ScenarioEvents {
public:
    static const std::vector<std::string_view>& Names();
    static bool IsKnown(std::string_view name);
    // The known name closest to a misspelt one, when one is close enough to be what was meant.
    static std::optional<std::string_view> Closest(std::string_view name);
};

}  // namespace rw

#include "app/ScenarioEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace rw {
namespace {

// Every event name declared in the sources: `Event<...> OnSomething{"Class.OnSomething"}`.
std::set<std::string> DeclaredEventNames() {
    const std::regex declaration(R"re(Event<[^;{]*>\s+\w+\s*\{\s*"([A-Za-z_]+\.[A-Za-z_]+)"\s*\})re");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ROADWRIGHT_SOURCE_DIR)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".h" || path.find("/build/") != std::string::npos ||
            path.find("/tests/") != std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator match(source.begin(), source.end(), declaration), end; match != end; ++match) {
            names.insert((*match)[1].str());
        }
    }
    return names;
}

TEST(ScenarioEventsTest, KnowsExactlyTheEventsTheSourcesDeclare) {
    const std::set<std::string> declared = DeclaredEventNames();
    ASSERT_GT(declared.size(), 20u) << "the declarations were not found";
    const std::set<std::string> known(ScenarioEvents::Names().begin(), ScenarioEvents::Names().end());
    EXPECT_EQ(known, declared);
}

TEST(ScenarioEventsTest, ASlipOfAFewLettersFindsTheEventMeant) {
    EXPECT_EQ(ScenarioEvents::Closest("LevelManager.OnLevelCompleted"), "LevelManager.OnLevelComplete");
    EXPECT_EQ(ScenarioEvents::Closest("levelmanager.OnLevelStart"), "LevelManager.OnLevelStart");
    EXPECT_EQ(ScenarioEvents::Closest("Weather.OnRain"), std::nullopt);
}

}  // namespace
}  // namespace rw

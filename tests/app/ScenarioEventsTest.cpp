/*
 * Holds the event names that scenarios may use equal to the events declared in the source headers.
 * One test walks the source tree, cuts the quoted names out of event declarations by plain text
 * search and compares that set with ScenarioEvents::Names(). The other checks which name is
 * suggested for a misspelt one.
 */
#include "app/ScenarioEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace rw {
namespace {

bool IsNameCharacter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The name in `{"Class.OnSomething"}` at `open` (the brace), or nothing when the braces hold anything else.
std::optional<std::string> NameInBraces(const std::string& source, size_t open) {
    size_t at = source.find_first_not_of(" \t\n", open + 1);
    if (at == std::string::npos || source[at] != '"') {
        return std::nullopt;
    }
    const size_t close = source.find('"', at + 1);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    const std::string name = source.substr(at + 1, close - at - 1);
    const size_t dot = name.find('.');
    // One dot with something on each side, otherwise only letters and underscores: "A.OnB" passes,
    // ".OnB" and "A." fail here, and "A.B.C" is left to the count below. A name with a digit is
    // refused too.
    const bool shaped = dot != std::string::npos && dot > 0 && dot + 1 < name.size() &&
                        std::all_of(name.begin(), name.end(), [](char c) { return c == '.' || IsNameCharacter(c); });
    // Only the closing brace may follow the name, so {"A.OnB", 1} yields nothing.
    const size_t end = source.find_first_not_of(" \t\n", close + 1);
    if (!shaped || std::count(name.begin(), name.end(), '.') != 1 || end == std::string::npos || source[end] != '}') {
        return std::nullopt;
    }
    return name;
}

// Every event name declared in a header: `Event<...> OnSomething{"Class.OnSomething"}`.
void CollectDeclaredNames(const std::string& source, std::set<std::string>& names) {
    for (size_t at = source.find("Event<"); at != std::string::npos; at = source.find("Event<", at + 1)) {
        // A semicolon first means no braced name, as in `Event<int> x;`. The brace reached may
        // also open a function body after an Event<...> parameter; NameInBraces turns that down
        // because no lone quoted name follows.
        const size_t stop = source.find_first_of(";{", at);
        if (stop == std::string::npos || source[stop] != '{') {
            continue;
        }
        if (std::optional<std::string> name = NameInBraces(source, stop)) {
            names.insert(*name);
        }
    }
}

std::set<std::string> DeclaredEventNames() {
    std::set<std::string> names;
    for (auto entry = std::filesystem::recursive_directory_iterator(ROADWRIGHT_SOURCE_DIR);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        const std::string folder = entry->path().filename().string();
        if (entry->is_directory() && (folder == "build" || folder == "tests" || folder.starts_with("."))) {
            // Without this the iterator would still descend into the folder after the continue.
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->path().extension() != ".h") {
            continue;
        }
        std::ifstream in(entry->path());
        std::stringstream text;
        text << in.rdbuf();
        CollectDeclaredNames(text.str(), names);
    }
    return names;
}

TEST(ScenarioEventsTest, KnowsExactlyTheEventsTheSourcesDeclare) {
    const std::set<std::string> declared = DeclaredEventNames();
    // A nearly empty set points at the folder or the search, so the test stops with that message
    // before comparing.
    ASSERT_GT(declared.size(), 20u) << "the declarations were not found";
    const std::set<std::string> known(ScenarioEvents::Names().begin(), ScenarioEvents::Names().end());
    // Equality works both ways: it fails on a declared event missing from the list and on a listed
    // one that no header declares.
    EXPECT_EQ(known, declared);
}

TEST(ScenarioEventsTest, ASlipOfAFewLettersFindsTheEventMeant) {
    // One letter too many here, two letters in the wrong case next, and last a name near no event,
    // which gets no suggestion.
    EXPECT_EQ(ScenarioEvents::Closest("LevelManager.OnLevelCompleted"), "LevelManager.OnLevelComplete");
    EXPECT_EQ(ScenarioEvents::Closest("levelmanager.OnLevelStart"), "LevelManager.OnLevelStart");
    EXPECT_EQ(ScenarioEvents::Closest("Weather.OnRain"), std::nullopt);
}

}  // namespace
}  // namespace rw

/*
 * Checks which analytics events the level events turn into, and how the level number in their
 * names is written. The tests launch the game with a chosen saved level and raise events through
 * LevelManager; an observer on Analytics notes the names sent, in order. The observer is in place
 * before the launch, and the whole list is compared, so an extra event fails a test as surely as
 * an absent one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "platform/analytics/Analytics.h"
#include "services/FirebaseManager.h"
#include "tests/services/ServicesFixture.h"

namespace rw::test {
namespace {

// The main scene, with every analytics event it sends noted.
class FirebaseManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        // The name arrives as a view, so it is copied into a string that outlives the call.
        token = Analytics::AddObserver([this](std::string_view name) { sent.emplace_back(name); });
    }
    void TearDown() override {
        // The observer holds `this`, so it has to go before the fixture does.
        Analytics::RemoveObserver(token);
        ServicesFixture::TearDown();
    }

    uint64_t token = 0;
    std::vector<std::string> sent;
};

struct LevelStringCase {
    const char* name;
    // Empty means no level is stored before the launch; level 1 is then expected.
    std::optional<int32_t> stored;
    const char* levelString;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const LevelStringCase& value, std::ostream* out) {
    *out << value.name;
}

class FirebaseManagerLevelTest : public FirebaseManagerTest, public ::testing::WithParamInterface<LevelStringCase> {};

TEST_P(FirebaseManagerLevelTest, TheSavedLevelIsPaddedToThreeDigits) {
    Launch(true, GetParam().stored);
    FirebaseManager* reporter = FirebaseManager::Instance.Get();
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->GetLevelString(), GetParam().levelString);
    LevelManager::LevelStart();
    EXPECT_EQ(sent, std::vector<std::string>{std::string("LevelStart_") + GetParam().levelString});
}

// The values sit on both sides of a change in digits: 9 takes two zeros, 10 and 99 one, 100 none.
INSTANTIATE_TEST_SUITE_P(Table, FirebaseManagerLevelTest,
                         ::testing::Values(LevelStringCase{"nine", 9, "009"}, LevelStringCase{"ten", 10, "010"},
                                           LevelStringCase{"ninetyNine", 99, "099"},
                                           LevelStringCase{"hundred", 100, "100"},
                                           LevelStringCase{"nothingStored", std::nullopt, "001"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reporter comes first in the scene, so a completion names the level just completed, before the save store
// moves on; only start, completion and failure are reported.
TEST_F(FirebaseManagerTest, ReportsStartCompletionAndFailureOfTheLevelPlayed) {
    Launch(true, 3);
    Frames(2);
    LevelManager::LevelStart();
    LevelManager::LevelComplete();
    // The store has moved on to 4 although the completion was reported as 003, so the failure that
    // follows is reported as 004.
    EXPECT_EQ(KeyValueStore::Current().GetInt("Level", 0), 4);
    LevelManager::LevelFail();
    LevelManager::LevelRestart();
    LevelManager::OnAllLevelsComplete.Raise();
    LevelManager::OnKeyCountReached.Raise();
    EXPECT_EQ(sent, (std::vector<std::string>{"LevelStart_003", "LevelComplete_003", "LevelFail_004"}));
}

}  // namespace
}  // namespace rw::test

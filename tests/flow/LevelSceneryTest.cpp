/*
 * Builds the whole game world once for each row of a table, with that row's level number saved
 * beforehand, and compares the sky's colour and the ground's material with the row. The number
 * goes into the key-value store before the world exists, since the level is chosen from there as
 * the scene loads. Engine globals are reset before and after, so that no saved level leaks between
 * tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/GameWorld.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

struct SceneryCase {
    const char* name;
    int32_t level;
    // The ground's material and the sky's top as the level's theme has them.
    const char* ground;
    const char* skyTop;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure prints raw bytes.
void PrintTo(const SceneryCase& value, std::ostream* out) {
    *out << value.name;
}

// Levels 11 and 12 sit on either side of a theme change, so a boundary shifted by one fails a row.
const SceneryCase SceneryCases[] = {
    {"meadowFirst", 1, "Ground_Meadow", "#5FB4F0"}, {"meadowLast", 11, "Ground_Meadow", "#5FB4F0"},
    {"desert", 12, "Ground_Desert", "#79C3EE"},     {"autumn", 30, "Ground_Autumn", "#8DB8E0"},
    {"snow", 40, "Ground_Snow", "#8FBDE4"},         {"dusk", 54, "Ground_Dusk", "#34407A"},
};

// The main scene at a saved level: the level placed dresses the ground and the sky in its theme.
class LevelSceneryTest : public ::testing::TestWithParam<SceneryCase> {
protected:
    void TearDown() override { ResetEngineGlobals(); }

    LogCapture log;
};

TEST_P(LevelSceneryTest, ThePlacedLevelDressesTheGroundAndTheSkyInItsTheme) {
    ResetEngineGlobals();
    KeyValueStore::Current().SetInt("Level", GetParam().level);
    GameWorld world(GameWorld::FindAssetsFolder());
    std::string error;
    ASSERT_TRUE(world.LoadMainScene(error)) << error;
    world.scene().Step(1.0f / 60.0f);
    const Sky* sky = world.scene().FindObjectOfType<Sky>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->skyTop, Color::FromHex(GetParam().skyTop).value());
    // The ground's renderer is looked up on the sky's own object: the scene must keep both
    // components together.
    const auto* ground = sky->GetComponent<MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->material);
    EXPECT_EQ(ground->material->name, GetParam().ground);
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Themes, LevelSceneryTest, ::testing::ValuesIn(SceneryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test

/*
 * Checks the result panels' sprite folder in two ways: against a fresh run of the script that
 * draws it, and by loading each sprite through AssetDatabase. The first test writes to a temporary
 * folder and compares names, then bytes, leaving the checked-in folder untouched. The second looks
 * at the size and borders of what was loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "tests/support/FileContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgramRun.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

const fs::path AssetsFolder = fs::path(ROADWRIGHT_SOURCE_DIR) / "assets";
const fs::path ResultSprites = AssetsFolder / "sprites" / "results";

// The result panels' pictures are made by tools/art_result_panels.py and checked in: running it again gives the
// same bytes, and nothing lies in their folder that the script does not make.
TEST(ResultPanelArtTest, TheScriptRegeneratesTheCheckedInSpritesByteForByte) {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char pattern[] = "/tmp/roadwright-result-art-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path output(pattern);
    const ProgramRun run =
        RunProgram("python3 '" + (fs::path(ROADWRIGHT_SOURCE_DIR) / "tools/art_result_panels.py").string() + "' '" +
                   output.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::set<std::string> made = FileNames(output / "sprites" / "results");
    // Without this, a script that makes nothing would match an empty folder and the loop below
    // would compare nothing.
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(FileNames(ResultSprites), made);
    for (const std::string& name : made) {
        // Compared inside EXPECT_TRUE so a mismatch prints the message and not the bytes of both
        // files.
        EXPECT_TRUE(ReadBytes(output / "sprites" / "results" / name) == ReadBytes(ResultSprites / name))
            << name << " differs from what the script makes: run tools/art_result_panels.py again";
    }
    fs::remove_all(output);
}

// Each sprite loads with its picture, and a stretchable one keeps a middle to stretch.
TEST(ResultPanelArtTest, EverySpriteLoadsWithItsBorderInsideItsPicture) {
    // Set up before the database, so errors logged while loading are caught.
    LogCapture log;
    AssetDatabase assets{AssetsFolder};
    size_t sprites = 0;
    for (const std::string& file : FileNames(ResultSprites)) {
        if (!file.ends_with(".json")) {
            continue;
        }
        SCOPED_TRACE(file);
        ++sprites;
        const std::shared_ptr<const Sprite> sprite = assets.Load<Sprite>("sprites/results/" + file);
        ASSERT_TRUE(sprite && sprite->texture);
        EXPECT_EQ(sprite->rect.width, static_cast<float>(sprite->texture->width));
        EXPECT_EQ(sprite->rect.height, static_cast<float>(sprite->texture->height));
        // Strictly less: borders of 40 and 40 in a width of 80 would leave no middle.
        EXPECT_LT(sprite->border.left + sprite->border.right, sprite->rect.width);
        EXPECT_LT(sprite->border.top + sprite->border.bottom, sprite->rect.height);
    }
    EXPECT_GT(sprites, 0u);
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // entry.
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

}  // namespace
}  // namespace rw::test

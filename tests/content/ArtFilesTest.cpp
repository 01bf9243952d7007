#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefab/SceneFile.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/FileContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgramRun.h"
#include "ui/GamePanel.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

const fs::path AssetsFolder = fs::path(ROADWRIGHT_SOURCE_DIR) / "assets";

// The sprites and sounds as the game loads them.
class ArtFilesTest : public ::testing::Test {
protected:
    LogCapture log;
    AssetDatabase assets{AssetsFolder};
};

TEST_F(ArtFilesTest, EverySpriteLoadsWithItsRegionAndBorderInsideItsPicture) {
    const std::set<std::string> files = FileNames(AssetsFolder / "sprites");
    size_t sprites = 0;
    for (const std::string& file : files) {
        if (!file.ends_with(".json")) {
            EXPECT_TRUE(files.contains(fs::path(file).replace_extension(".json").string()))
                << file << " is a picture no sprite uses";
            continue;
        }
        SCOPED_TRACE(file);
        ++sprites;
        std::shared_ptr<const Sprite> sprite = assets.Load<Sprite>("sprites/" + file);
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->texture) << "its PNG decodes";
        const Texture& texture = *sprite->texture;
        const SpriteRect& rect = sprite->rect;
        EXPECT_GT(rect.width, 0.0f);
        EXPECT_GT(rect.height, 0.0f);
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_LE(rect.x + rect.width, static_cast<float>(texture.width));
        EXPECT_LE(rect.y + rect.height, static_cast<float>(texture.height));
        const SpriteBorder& border = sprite->border;
        EXPECT_GE(std::min({border.left, border.right, border.top, border.bottom}), 0.0f);
        // A border wider than the sprite leaves no middle to stretch: the corners would overlap.
        EXPECT_LT(border.left + border.right, rect.width);
        EXPECT_LT(border.top + border.bottom, rect.height);
    }
    EXPECT_GT(sprites, 0u);
    // The database reports a region outside its picture by an error and falls back to the whole picture.
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// The scene colours these by the Image colour, which multiplies: a tinted pixel in one of them would show as a
// stain of that colour on every button it backs.
TEST_F(ArtFilesTest, TheBasesTheSceneTintsAreGrey) {
    for (const char* name : {"Button", "RoundButton", "Panel", "Pill", "Overlay", "Glow", "Backdrop", "StatBar",
                             "Swatch", "Tab", "TabHighlight", "StripBand", "CellSlot", "Rays"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<const Sprite> sprite = assets.Load<Sprite>(std::string("sprites/") + name + ".json");
        ASSERT_TRUE(sprite && sprite->texture);
        const std::vector<uint8_t>& pixels = sprite->texture->pixels();
        size_t coloured = 0;
        for (size_t at = 0; at + 3 < pixels.size(); at += 4) {
            if (pixels[at] != pixels[at + 1] || pixels[at] != pixels[at + 2]) {
                ++coloured;
            }
        }
        EXPECT_EQ(coloured, 0u);
    }
}

struct SoundCase {
    const char* name;
    float longestSeconds;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundFileTest : public ArtFilesTest, public ::testing::WithParamInterface<SoundCase> {};

// Every sound the game plays: mono 16-bit at 44.1 kHz, short enough for what it marks, loud enough to hear, never
// clipped, and starting and ending at rest so it does not click.
TEST_P(SoundFileTest, DecodesAsAShortCleanSound) {
    const SoundCase& sound = GetParam();
    std::shared_ptr<const AudioClip> clip = assets.Load<AudioClip>(std::string("sounds/") + sound.name + ".wav");
    ASSERT_NE(clip, nullptr) << log.Texts(Log::Level::Error).front();
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GT(clip->length(), 0.03f);
    EXPECT_LE(clip->length(), sound.longestSeconds);
    ASSERT_FALSE(clip->samples.empty());
    float peak = 0.0f;
    for (float sample : clip->samples) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(peak, 0.95f);
    EXPECT_LT(std::abs(clip->samples.front()), 0.01f);
    EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFileTest,
                         ::testing::Values(SoundCase{"Click", 0.1f}, SoundCase{"Press", 0.3f}, SoundCase{"Coin", 0.6f},
                                           SoundCase{"Key", 1.0f}, SoundCase{"Complete", 2.0f}, SoundCase{"Fail", 2.0f},
                                           SoundCase{"Pop", 0.2f}, SoundCase{"Twinkle", 0.4f}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// The main scene as the game loads it.
class MainSceneArtTest : public ArtFilesTest {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        SceneFile::Load(scene, assets, "scenes/Main.json");
    }
    void TearDown() override { ResetEngineGlobals(); }

    Scene scene;
};

// No image in the scene is a plain coloured rectangle: the overlay, the cards, the pills and every button are
// drawn from sprites, so a missing or misspelt sprite path shows up here rather than as a flat box on screen.
TEST_F(MainSceneArtTest, EveryImageThatShowsIsDrawnFromASprite) {
    const std::vector<Image*> images = scene.FindObjectsOfType<Image>(true);
    ASSERT_FALSE(images.empty());
    for (const Image* image : images) {
        if (!image->enabled() || image->color.a <= 0.0f) {
            continue;
        }
        EXPECT_TRUE(image->sprite && image->sprite->texture) << image->gameObject().Path();
    }
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// A key pickup fills the first icon that shows the not-collected sprite, compared by reference: icons that start
// with any other picture would never fill.
TEST_F(MainSceneArtTest, KeyIconsStartAsKeysNotYetCollected) {
    const GamePanel* panel = scene.FindObjectOfType<GamePanel>(true);
    ASSERT_NE(panel, nullptr);
    const AssetRef<Sprite>& empty = panel->keySprites[GamePanel::NotCollected];
    const AssetRef<Sprite>& collected = panel->keySprites[GamePanel::Collected];
    ASSERT_TRUE(empty && collected);
    EXPECT_NE(empty.path(), collected.path());
    ASSERT_TRUE(panel->keysParent);
    const SceneObject& row = panel->keysParent->gameObject();
    ASSERT_EQ(row.ChildCount(), static_cast<size_t>(GamePanel::KeyIcons));
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        const Image* icon = row.Child(i)->GetComponent<Image>();
        ASSERT_NE(icon, nullptr) << row.Child(i)->Path();
        EXPECT_TRUE(icon->sprite == empty) << row.Child(i)->Path();
    }
}

// The pictures and sounds are made by the art scripts and checked in; running them again must give the same
// bytes, and nothing may lie in the two folders that the scripts do not make, but for the vehicles' icons.
TEST(ArtScriptTest, RegeneratesTheCheckedInFilesByteForByte) {
    char pattern[] = "/tmp/roadwright-art-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path output(pattern);
    for (const char* script : {"tools/make_art.py", "tools/art_camera_gate.py", "tools/art_shop.py"}) {
        const ProgramRun run = RunProgram("python3 '" + (fs::path(ROADWRIGHT_SOURCE_DIR) / script).string() + "' '" +
                                          output.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << script << ": " << run.output;
    }
    for (const char* folder : {"sprites", "sounds"}) {
        SCOPED_TRACE(folder);
        const std::set<std::string> made = FileNames(output / folder);
        EXPECT_FALSE(made.empty());
        // The vehicles' icons come from the vehicle build (VehicleFilesTest checks them).
        std::set<std::string> drawn = FileNames(AssetsFolder / folder);
        std::erase_if(drawn, [](const std::string& name) { return name.starts_with("VehicleIcon_"); });
        EXPECT_EQ(drawn, made);
        for (const std::string& name : made) {
            EXPECT_TRUE(ReadBytes(output / folder / name) == ReadBytes(AssetsFolder / folder / name))
                << name
                << " differs from what the scripts make: run tools/make_art.py, tools/art_camera_gate.py and "
                   "tools/art_shop.py again";
        }
    }
    fs::remove_all(output);
}

}  // namespace
}  // namespace rw::test

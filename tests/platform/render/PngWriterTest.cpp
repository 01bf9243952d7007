#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "platform/render/PngWriter.h"
#include "tests/platform/assets/TestFolder.h"

namespace rw {
namespace {

class PngWriterTest : public ::testing::Test {
protected:
    test::TestFolder folder;
};

// Three by two, top row first; every channel differs, so a flipped image or swapped channels show when the engine
// reads the file back. The translucent one has its alpha run from clear to opaque (dropped alpha shows); the
// opaque one is a screenshot's case, written without an alpha channel, and must read back just as opaque.
TEST_F(PngWriterTest, ThePixelsComeBackThroughTheTextureLoader) {
    struct Case {
        const char* what;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {"translucent",
         {
             255, 0,  0,  255, 0,   255, 0,  128, 0, 0,   255, 0,    // top: red, half-clear green, clear blue
             10,  20, 30, 40,  200, 150, 90, 255, 1, 254, 127, 200,  // bottom
         }},
        {"opaque",
         {
             255, 0,  0,  255, 0,   255, 0,  255, 0, 0,   255, 255,  // top: red, green, blue
             10,  20, 30, 255, 200, 150, 90, 255, 1, 254, 127, 255,  // bottom
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("shots/") + c.what + ".png";
        std::string error;
        // Into a folder that is not there yet.
        ASSERT_TRUE(PngWriter::Write(folder.path() / name, c.rgba, 3, 2, error)) << error;

        AssetDatabase assets(folder.path().string());
        const std::shared_ptr<const Texture> texture = assets.Load<Texture>(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, 3);
        EXPECT_EQ(texture->height, 2);
        EXPECT_EQ(texture->pixels(), c.rgba);
    }
}

TEST_F(PngWriterTest, WhatCannotBeWrittenIsAnErrorNamingTheFile) {
    folder.Write("taken", "a file where the folder should be");
    const std::filesystem::path blocked = folder.path() / "taken" / "frame.png";
    const std::filesystem::path free = folder.path() / "frame.png";
    const std::vector<uint8_t> twoByTwo(16, 255);
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::vector<uint8_t> rgba;
        int32_t width;
        int32_t height;
        std::string error;
    };
    const Case cases[] = {
        {"unwritable path", blocked, twoByTwo, 2, 2, blocked.string() + ": the PNG file could not be written"},
        {"too few bytes", free, std::vector<uint8_t>(12, 255), 2, 2,
         free.string() + ": 12 bytes are not a 2 x 2 RGBA image; nothing was written"},
        {"no size", free, {}, 0, 0, free.string() + ": 0 bytes are not a 0 x 0 RGBA image; nothing was written"},
        {"negative size", free, twoByTwo, -2, -2,
         free.string() + ": 16 bytes are not a -2 x -2 RGBA image; nothing was written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(PngWriter::Write(c.file, c.rgba, c.width, c.height, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

}  // namespace
}  // namespace rw

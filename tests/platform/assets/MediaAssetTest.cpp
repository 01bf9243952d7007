/*
 * Checks how PNG, sprite and WAV files become Texture, Sprite and AudioClip objects. The
 * MediaAssetTest cases load stored sample files, or altered ones in a folder of their own, through
 * an AssetDatabase and read errors from the captured log. The WavDecoderTest cases skip the
 * database and hand bytes built in memory straight to the decoder, checking the samples or the
 * reason for refusal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/assets/WavDecoder.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::LogCapture;

class MediaAssetTest : public ::testing::Test {
protected:
    AssetDatabase assets{test::TestData("assets")};
    LogCapture log;
};

// Swatches.png is 4 x 2: red, green, blue, white on top; clear, grey, yellow, half-clear red below.
TEST_F(MediaAssetTest, APngLoadsAsRgbaRowsFromTheTop) {
    auto texture = assets.Load<Texture>("sprites/Swatches.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(texture->GetPixel(2, 0), Color::Blue());
    EXPECT_EQ(texture->GetPixel(0, 1), Color::Clear());
    // The file's alpha is the byte 128, a little over half, so the colour is compared with a
    // tolerance.
    EXPECT_TRUE(Color::Approximately(texture->GetPixel(3, 1), Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)));
    // Columns run from 0 to 3, so 4 is the first one outside; it reads as clear instead of
    // failing.
    EXPECT_EQ(texture->GetPixel(4, 0), Color::Clear()) << "outside the image";
}

TEST_F(MediaAssetTest, APngPathIsASpriteOfTheWholeImage) {
    auto sprite = assets.Load<Sprite>("sprites/Swatches.png");
    ASSERT_NE(sprite, nullptr);
    // Comparing pointers shows that one path can load as two types, and that the sprite uses the
    // database's own texture instead of a second copy.
    EXPECT_EQ(sprite->texture.Get(), assets.Load<Texture>("sprites/Swatches.png").get());
    EXPECT_EQ(sprite->uvMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(sprite->uvMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
}

// CoinIcon is the green and blue pixels of the top row.
TEST_F(MediaAssetTest, ASpriteFileIsARegionCountedFromTheTopLeft) {
    auto sprite = assets.Load<Sprite>("sprites/CoinIcon.json");
    ASSERT_NE(sprite, nullptr);
    // The file counts rows from the top, while v grows upwards. Columns 1 and 2 of 4 give u from
    // 0.25 to 0.75, and the top row of 2 gives v from 0.5 to 1.
    EXPECT_EQ(sprite->uvMin(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(sprite->uvMax(), Vector2(0.75f, 1.0f));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sprite->border.left, 1.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MediaAssetTest, ARegionOutsideItsTextureFallsBackToTheWholeTexture) {
    test::TestFolder folder;
    folder.Write("sprites/Swatches.png", test::ReadText(test::TestData("assets") / "sprites/Swatches.png"));
    // The region starts at column 2 and is 4 wide, so it would end at column 6 of a texture only 4
    // wide.
    folder.Write(
        "sprites/Wide.json",
        R"({"texture": {"asset": "sprites/Swatches.png"}, "rect": {"x": 2, "y": 0, "width": 4, "height": 1}})");
    folder.Write("sprites/Text.png", "this is not an image");
    AssetDatabase own(folder.path());

    auto wide = own.Load<Sprite>("sprites/Wide.json");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->uvMax(), Vector2(1.0f, 1.0f));
    // A bad region still gives a sprite, but a file that is not an image gives none.
    EXPECT_EQ(own.Load<Sprite>("sprites/Text.png"), nullptr);
    const std::vector<std::string> errors = log.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "sprites/Wide.json: /rect: the region lies outside the 4 x 2 texture; using the whole texture");
    EXPECT_TRUE(errors[1].starts_with("sprites/Text.png: not an image that can be read (")) << errors[1];
}

// Pixels are decoded when first asked for, so a file whose header reads but whose image data is cut short loads
// with its size and comes out blank, with one error naming it, instead of failing where it is drawn.
TEST_F(MediaAssetTest, APngCutShortAfterItsHeaderLoadsItsSizeAndDecodesBlank) {
    const std::string whole = test::ReadText(test::TestData("assets") / "sprites/Swatches.png");
    test::TestFolder folder;
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size whole and
    // stop inside the next chunk's length and type.
    folder.Write("sprites/Cut.png", whole.substr(0, 40));
    AssetDatabase own(folder.path());

    auto texture = own.Load<Texture>("sprites/Cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 4);
    EXPECT_TRUE(log.Lines().empty()) << "nothing decoded yet";
    // This is the first request for pixels, so the decoding fails here. GetPixel afterwards must
    // return clear without a second error.
    EXPECT_TRUE(texture->pixels().empty());
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Clear());
    const std::vector<std::string> errors = log.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].find("Cut.png' cannot be decoded") != std::string::npos) << errors[0];
}

TEST_F(MediaAssetTest, WavFilesLoadWithoutAnAudioDevice) {
    auto click = assets.Load<AudioClip>("sounds/Click.wav");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->frequency, 22050);
    EXPECT_EQ(click->channels, 2);
    // A frame holds one sample for each channel, so the 8 samples expected below make 4 frames,
    // and the length is counted in frames.
    EXPECT_EQ(click->sampleFrames(), 4);
    EXPECT_FLOAT_EQ(click->length(), 4.0f / 22050.0f);
    // Samples are divided by 32768 here and by 128 in the mono clip below, so the lowest value
    // reaches -1 exactly while the highest falls one step short of 1.
    EXPECT_EQ(click->samples, (std::vector<float>{0.0f, 0.0f, 0.5f, -0.5f, -1.0f, 32767.0f / 32768.0f, 0.25f, -0.25f}));

    auto beep = assets.Load<AudioClip>("sounds/Beep.wav");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->channels, 1);
    EXPECT_EQ(beep->samples, (std::vector<float>{0.0f, 127.0f / 128.0f, -1.0f, 0.5f}));
}

// RIFF WAVE bytes: a format chunk of `formatCode`, then the data.
std::vector<uint8_t> Wav(uint16_t formatCode, uint16_t channels, uint16_t bits, std::vector<uint8_t> data,
                         bool withData = true) {
    std::vector<uint8_t> bytes;
    auto u16 = [&bytes](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        // Low half first, and u16 writes its low byte first, which gives the little-endian order
        // WAV uses.
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    // The overall size is left at 0, and the decoding cases must still succeed, so the decoder
    // cannot depend on it.
    u32(0);
    tag("WAVE");
    tag("LIST");  // a chunk the reader must step over, odd-sized to exercise the padding
    u32(3);
    // Three bytes of content and one of padding, which the size of 3 does not count. A reader that
    // did not round up to an even offset would look for the next tag one byte early.
    bytes.insert(bytes.end(), {'a', 'b', 'c', 0});
    tag("fmt ");
    u32(16);
    u16(formatCode);
    u16(channels);
    u32(8000);
    u32(8000u * channels * bits / 8);
    // Bytes per frame: 3 for 24-bit mono, 8 for stereo float. The division rounds down, so the
    // 12-bit case gives 1 and the 4-bit case 0.
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    // Without data the whole chunk is missing, which is not the same as a data chunk of size 0.
    if (withData) {
        tag("data");
        u32(static_cast<uint32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
}

std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<uint8_t> bytes;
    for (float value : values) {
        uint8_t raw[4];
        // Copies the float's bytes as they lie in memory, which is the order WAV needs on a
        // little-endian machine.
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

// Scaling, worked through: 8-bit samples are unsigned around 128, so 192 gives 64 / 128 = 0.5.
// Wider ones are signed and little-endian: 00 40 is 16384 / 32768 = 0.5, and the 24-bit 00 00 C0
// is -4194304 / 8388608 = -0.5. Format code 3 holds floats, which pass through unchanged. All
// these values are exact in a float, so plain equality is enough.
TEST(WavDecoderTest, DecodesEverySampleFormatItTakes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<float> samples;
    };
    const std::vector<Case> cases = {
        {"8-bit", Wav(1, 1, 8, {128, 0, 192}), {0.0f, -1.0f, 0.5f}},
        {"16-bit", Wav(1, 1, 16, {0x00, 0x40, 0x00, 0x80}), {0.5f, -1.0f}},
        {"24-bit", Wav(1, 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), {0.5f, -0.5f}},
        {"32-bit", Wav(1, 1, 32, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80}), {0.5f, -1.0f}},
        {"float", Wav(3, 2, 32, FloatBytes({0.25f, -0.75f})), {0.25f, -0.75f}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, as the cases share the same checks.
        SCOPED_TRACE(c.name);
        AudioClip clip;
        std::string why;
        ASSERT_TRUE(WavDecoder::Decode(c.bytes, clip, &why)) << why;
        EXPECT_EQ(clip.frequency, 8000);
        EXPECT_EQ(clip.samples, c.samples);
    }
}

TEST(WavDecoderTest, RefusesWhatItCannotRead) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string why;
    };
    // The first chunks take 24 bytes and the format chunk's header 8, so cutting at 40 leaves 8 of
    // the 16 bytes the chunk declares.
    std::vector<uint8_t> cut = Wav(1, 1, 16, {0, 0});
    cut.resize(40);  // inside the format chunk
    // The 12-bit case has the PCM code but a width that is not taken, while the compressed case
    // has format code 2; both must give the same reason.
    const std::vector<Case> cases = {
        {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no RIFF WAVE header"},
        {"no data", Wav(1, 1, 16, {}, false), "no data chunk"},
        {"12-bit", Wav(1, 1, 12, {0, 0}), "only PCM of 8, 16, 24 or 32 bits and 32-bit float are read"},
        {"compressed", Wav(2, 1, 4, {0, 0}), "only PCM of 8, 16, 24 or 32 bits and 32-bit float are read"},
        {"cut short", cut, "the format chunk is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip clip;
        std::string why;
        EXPECT_FALSE(WavDecoder::Decode(c.bytes, clip, &why));
        // The whole text is compared, so rewording a reason in the decoder means changing it here
        // too.
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
}  // namespace rw

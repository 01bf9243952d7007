/*
 * Checks that an asset file with a count, size, depth or value out of bounds is reported in one
 * log line, and that the load then gives either a usable asset or nothing. Small helpers build the
 * JSON, PNG and WAV bytes in memory. Each LimitCase row goes through the same parameterised test,
 * which writes the contents to a test folder, loads them through an AssetDatabase as the type its
 * Kind selects, and compares the captured log with the expected text. The expected texts spell out
 * the limits as numbers, so changing a limit means changing its rows too. A separate test chains
 * prefabs to reach the limit on assets loading assets.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/Texture.h"
#include "platform/prefab/Prefab.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

std::string Repeat(std::string_view text, size_t times) {
    std::string repeated;
    // Reserving the full size first lets the 50000 repeats append without regrowing the string.
    repeated.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// A level whose objects each hold the next as their one child, `depth` of them.
std::string NestedObjects(size_t depth) {
    // Each opening piece is 27 characters and opens two levels, an object and a list. Fifty of
    // them reach level 100 in 1350 characters, so the 51st object, at column 1351, is the first
    // one too deep. The expected error names that column, so changing this text moves it.
    return Repeat(R"({"name": "o", "children": [)", depth) + "{}" + Repeat("]}", depth);
}

// Appends the four bytes one by one, so the result does not depend on the machine's byte order.
// PNG wants the highest byte first and WAV the lowest: 13 becomes 00 00 00 0D or 0D 00 00 00.
void Append32(std::string& bytes, uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The CRC-32 that PNG uses, worked out bit by bit without a table, which is fast enough for a
// 17-byte chunk.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
            // polynomial is applied only when the bit shifted out was 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The signature and header of a PNG claiming to be width x height; no pixels follow.
std::string PngHeader(uint32_t width, uint32_t height) {
    // The chunk is built apart from the rest because its checksum covers the type and the data,
    // but not the length before them.
    std::string chunk = "IHDR";
    Append32(chunk, width, true);
    Append32(chunk, height, true);
    // The length is given explicitly because the text holds zero bytes, at which a plain literal
    // would end.
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // 13 bytes of data: two sides of 4 bytes and the 5 bytes above. The type's four letters are
    // not counted.
    Append32(bytes, 13, true);
    bytes += chunk;
    Append32(bytes, Crc32(chunk), true);
    return bytes;
}

// A 16-bit PCM WAV header as a file may declare it, with `dataBytes` of silence.
std::string Wav(uint16_t channels, uint32_t frequency, uint32_t dataBytes) {
    std::string bytes = "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header, and then the data.
    Append32(bytes, 36 + dataBytes, false);
    bytes += "WAVEfmt ";
    Append32(bytes, 16, false);
    bytes += std::string("\x01\x00", 2);
    // Low byte first, as in the rest of the header: 300 channels are 0x012C and become 2C 01.
    bytes += static_cast<char>(channels & 0xFF);
    bytes += static_cast<char>(channels >> 8);
    Append32(bytes, frequency, false);
    // Bytes per second, at two bytes a sample. The product is unsigned, so for the 3000000000 Hz
    // case it wraps round, while the frequency field before it still holds the full rate.
    Append32(bytes, frequency * channels * 2, false);
    bytes += static_cast<char>((channels * 2) & 0xFF);
    bytes += static_cast<char>((channels * 2) >> 8);
    bytes += std::string("\x10\x00", 2);
    bytes += "data";
    Append32(bytes, dataBytes, false);
    bytes += std::string(dataBytes, '\0');
    return bytes;
}

// The values index the array of file names in the test below, so both must keep the same order.
enum class Kind : int32_t { Mesh = 0, Texture = 1, Sound = 2, Prefab = 3 };

struct LimitCase {
    const char* name;
    Kind kind;
    // A function rather than a string, so that large contents, such as the one over 32 MB, are
    // built only when their own case runs.
    std::function<std::string()> contents;
    // The one error line it gives, after the file name.
    std::string error;
    // Whether an asset still comes back (a mesh made within the limit), or nothing.
    bool loads;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it, it would dump the struct's raw bytes.
void PrintTo(const LimitCase& value, std::ostream* out) {
    *out << value.name;
}

class AssetLimitsTest : public ::testing::TestWithParam<LimitCase> {
protected:
    test::LogCapture log;
};

TEST_P(AssetLimitsTest, ACountOrDepthPastItsLimitIsReportedNamingTheLimit) {
    const LimitCase& c = GetParam();
    const std::array<const char*, 4> files{"m.json", "i.png", "s.wav", "p.json"};
    // The extension matters as well as the type: the media cases need .png and .wav names, and the
    // others are read as JSON.
    const char* file = files[static_cast<size_t>(c.kind)];
    test::TestFolder folder;
    folder.Write(file, c.contents());
    AssetDatabase assets(folder.path());
    bool loaded = false;
    // The asset type is a template argument, fixed at compile time, so each Kind needs its own
    // branch.
    switch (c.kind) {
        case Kind::Mesh: {
            auto mesh = assets.Load<Mesh>(file);
            loaded = mesh != nullptr;
            // A mesh the loader left empty also gets here and must count as valid. The vertex
            // bound, 2097152, would be passed if the 2000000000 segments one case asks for were
            // really built.
            if (mesh) {
                EXPECT_TRUE(mesh->IsValid());
                EXPECT_LT(mesh->vertices.size(), 1u << 21) << "the mesh was made within the limit";
            }
            break;
        }
        case Kind::Texture:
            loaded = assets.Load<Texture>(file) != nullptr;
            break;
        case Kind::Sound:
            loaded = assets.Load<AudioClip>(file) != nullptr;
            break;
        case Kind::Prefab:
            loaded = assets.Load<Prefab>(file) != nullptr;
            break;
    }
    EXPECT_EQ(loaded, c.loads);
    // One fault must give one line, no more and no fewer. ASSERT ends the test here otherwise, so
    // the index below stays within the list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, std::string(file) + ": " + c.error);
}

// The names at the start of the rows become the test name suffixes, so they must be unique and
// hold only letters, digits and underscores. Where a row expects an asset back, the loader clamps
// the number, leaves the mesh empty or reports the field and carries on; the other rows expect a
// null result.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetLimitsTest,
    ::testing::Values(
        LimitCase{"bevelSegments", Kind::Mesh,
                  [] { return R"({"shape": "Box", "bevel": 0.1, "bevelSegments": 100000})"; },
                  "/bevelSegments: 100000 is more than 16, the most bevelSegments a mesh may have; 16 are used", true},
        LimitCase{"cylinderSegments", Kind::Mesh,
                  [] { return R"({"shape": "Cylinder", "segments": 2000000000, "bevel": 0.1})"; },
                  "/segments: 2000000000 is more than 256, the most segments a mesh may have; 256 are used", true},
        LimitCase{"planeSegments", Kind::Mesh, [] { return R"({"shape": "Plane", "segments": 65536})"; },
                  "/segments: 65536 is more than 256, the most segments a mesh may have; 256 are used", true},
        LimitCase{"outlineCorners", Kind::Mesh,
                  [] {
                      // Corners zigzag as [0, 0], [1, 1], [2, 0] and so on. No two are the same,
                      // and 300 of them pass the limit of 256.
                      std::string outline;
                      for (int i = 0; i < 300; ++i) {
                          outline += (i ? "," : "") + std::string("[") + std::to_string(i) + ", " +
                                     std::to_string(i % 2) + "]";
                      }
                      return R"({"shape": "Extrusion", "outline": [)" + outline + "]}";
                  },
                  "/outline: 300 outline corners are more than 256, the most a mesh file may have; the mesh is left "
                  "empty",
                  true},
        LimitCase{
            "negativeTriangleIndex", Kind::Mesh,
            [] { return R"({"shape": "Vertices", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, -1, 2]})"; },
            "/triangles/1: expected a vertex index of 0 or more, got -1; the mesh is left empty", true},
        LimitCase{"levelNestedFiftyThousandDeep", Kind::Prefab, [] { return NestedObjects(50000); },
                  "not valid JSON (line 1, column 1351: objects and lists nested deeper than 100 levels, the most a "
                  "file may have)",
                  false},
        LimitCase{"numberPastAFloat", Kind::Prefab,
                  [] { return R"({"name": "Level", "transform": {"localPosition": [1e39, 0, 0]}})"; },
                  "/transform/localPosition: expected [x, y, z], got a list of 3 whose [0] 1e+39 is past the largest "
                  "number a float holds (3.4e38)",
                  true},
        LimitCase{"imageOfHugeSides", Kind::Texture, [] { return PngHeader(10000, 8000); },
                  "an image of 10000 x 8000 pixels, more than 4096 on a side, the most an image may have", false},
        // Found by the fuzzer: a hundred bytes that had the decoder ask for two gigabytes.
        LimitCase{"imageChunkLongerThanTheFile", Kind::Texture,
                  [] {
                      // The expected byte offset and claimed length describe this exact file, so
                      // replacing it means updating the message.
                      return test::ReadText(std::filesystem::path(ROADWRIGHT_SOURCE_DIR) /
                                            "tests/fuzz/regressions/png_image/idat-claims-gigabytes.png");
                  },
                  "not an image that can be read (its IDAT chunk at byte 73 claims 1186275868 bytes, more than the "
                  "file holds)",
                  false},
        // Found by the fuzzer: a PNM header sent the decoder reading past the end of the file.
        LimitCase{"imageInAnotherFormat", Kind::Texture,
                  [] {
                      return test::ReadText(std::filesystem::path(ROADWRIGHT_SOURCE_DIR) /
                                            "tests/fuzz/regressions/png_image/pnm-header-read-past-the-end.ppm");
                  },
                  "not an image that can be read (it is no PNG file: it does not begin as one)", false},
        LimitCase{"soundOfManyChannels", Kind::Sound, [] { return Wav(300, 8000, 1200); },
                  "not a WAV sound that can be read (300 channels, more than the 8 a sound may have)", false},
        LimitCase{"soundOfAnAbsurdRate", Kind::Sound, [] { return Wav(1, 3000000000u, 4); },
                  "not a WAV sound that can be read (a rate of 3000000000 Hz, outside the 1000 to 384000 Hz a sound "
                  "may have)",
                  false},
        LimitCase{"fileTooLarge", Kind::Mesh, [] { return std::string(AssetSource::MaxFileBytes + 1, ' '); },
                  "the file has 33554433 bytes, more than the 33554432 an asset file may have", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused nested load is reported against the field that asked for it, and the prefab at the
// head of the chain still loads.
TEST(AssetNestingTest, AssetsLoadingAssetsStopAtTheirLimit) {
    test::LogCapture log;
    test::TestFolder folder;
    // Each prefab places the next; the last is never reached.
    const size_t chain = AssetDatabase::MaxNestedLoads + 5;
    // With the limit of 32 that the message states, this writes p0 to p36. The last one names a
    // p37 that does not exist, but loading stops at p32, well before that could be reported.
    for (size_t i = 0; i < chain; ++i) {
        folder.Write("p" + std::to_string(i) + ".json",
                     R"({"name": "p", "children": [{"prefab": "p)" + std::to_string(i + 1) + R"(.json"}]})");
    }
    AssetDatabase assets(folder.path());
    ASSERT_NE(assets.Load<Prefab>("p0.json"), nullptr);
    ASSERT_FALSE(log.Lines().empty());
    // p0 to p31 make up the 32 loads under way at once, so p31's child is the first refused. Only
    // the first line is checked.
    EXPECT_EQ(log.Lines()[0].text,
              "p31.json: /children/0/prefab: cannot use 'p32.json': assets load assets here 32 "
              "deep, the most there may be (p0.json -> ... -> p31.json -> p32.json)");
}

}  // namespace
}  // namespace rw

/*
 * Checks a cache that keeps one compiled program binary per program name in a folder, so that Find
 * hands back only what Store wrote for the same driver, name and source key. The fixture stores
 * one binary before each test; the tests then ask for it with something changed, damage its file
 * or store over it. Anything that does not match, and any folder that cannot be used, must come
 * back as an empty result or false. The last test covers SourceKey, which makes the key from a
 * program's stage texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/ProgramCache.h"
#include "tests/platform/assets/TestFolder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t Key = 42;
const char* const Driver = "Mesa\nllvmpipe\n4.5 (Core Profile) Mesa 22.3.6\n4.50\n";

// The bytes include 0 and 255, so treating the binary as text that ends at a zero would lose its
// tail.
ProgramCache::Binary SomeBinary() {
    return {0x8740, {1, 2, 3, 4, 5, 0, 255}};
}

// A cache in a folder of its own, with the mesh program's binary stored under Key.
class ProgramCacheTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests that expect a miss
    // cannot pass merely because nothing was stored.
    void SetUp() override { ASSERT_TRUE(cache.Store("mesh", Key, SomeBinary())); }

    std::string StoredFile() const { return test::ReadText(cache.FileFor("mesh")); }
    // This path has to name the same file as cache.FileFor("mesh"); otherwise the damaged bytes
    // would land beside the stored file and Find would still succeed.
    void Overwrite(const std::string& bytes) const { folder.Write("programs/mesh.bin", bytes); }

    // The folder is declared before the cache because members are built in order and the cache
    // takes its path from it.
    test::TestFolder folder;
    ProgramCache cache{folder.path() / "programs", Driver};
};

TEST_F(ProgramCacheTest, AStoredBinaryComesBackWhole) {
    const std::optional<ProgramCache::Binary> found = cache.Find("mesh", Key);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->format, SomeBinary().format);
    EXPECT_EQ(found->bytes, SomeBinary().bytes);
    // Nothing half written is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "programs"), fs::directory_iterator()), 1);
}

TEST_F(ProgramCacheTest, ABinaryIsOfferedOnlyToItsDriverItsProgramAndItsSources) {
    struct Case {
        const char* what;
        // The name and key are chosen inside the call, while the driver is kept apart because it
        // is given to the cache's constructor. Each case opens a new cache on the folder the
        // fixture filled.
        std::function<std::optional<ProgramCache::Binary>(const ProgramCache&)> find;
        const char* driver;
    };
    const Case cases[] = {
        {"another driver", [](const ProgramCache& c) { return c.Find("mesh", Key); }, "Mesa\nllvmpipe\n4.5 (Core)\n"},
        {"a driver that only starts the same", [](const ProgramCache& c) { return c.Find("mesh", Key); }, "Mesa\n"},
        {"changed sources", [](const ProgramCache& c) { return c.Find("mesh", Key + 1); }, Driver},
        {"another program", [](const ProgramCache& c) { return c.Find("sky", Key); }, Driver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.find(ProgramCache(folder.path() / "programs", c.driver)));
    }
}

TEST_F(ProgramCacheTest, ADamagedFileIsAMiss) {
    // Read before the loop, since every case overwrites the file and the next one is cut from the
    // intact bytes again.
    const std::string whole = StoredFile();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in its header", whole.substr(0, 10)},
        {"cut in its binary", whole.substr(0, whole.size() - 1)},
        {"with bytes after its binary", whole + "x"},
        {"not one of ours", "P" + whole.substr(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overwrite(c.bytes);
        EXPECT_FALSE(cache.Find("mesh", Key));
    }
}

TEST_F(ProgramCacheTest, StoringAgainReplacesTheOlderBinary) {
    ProgramCache::Binary newer = SomeBinary();
    newer.bytes.assign(3000, 7);
    // The file goes by the program's name and not by its key, so the new binary takes the old
    // one's place and the old key then misses.
    ASSERT_TRUE(cache.Store("mesh", Key + 1, newer));
    EXPECT_FALSE(cache.Find("mesh", Key));
    const std::optional<ProgramCache::Binary> found = cache.Find("mesh", Key + 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bytes, newer.bytes);
}

TEST(ProgramCacheWithoutFolderTest, KeepsAndFindsNothing) {
    const ProgramCache none;
    EXPECT_FALSE(none.enabled());
    EXPECT_FALSE(none.Store("mesh", Key, SomeBinary()));
    EXPECT_FALSE(none.Find("mesh", Key));
}

// The cache is optional to its caller: failing to make the folder shows as false from Store and a
// miss from Find, not as an exception.
TEST(ProgramCacheUnwritableTest, AFolderThatCannotBeMadeOnlyLosesTheBinary) {
    test::TestFolder folder;
    // A file where the folder should be.
    folder.Write("programs", "");
    const ProgramCache cache(folder.path() / "programs", Driver);
    EXPECT_FALSE(cache.Store("mesh", Key, SomeBinary()));
    EXPECT_FALSE(cache.Find("mesh", Key));
}

TEST(ProgramCacheKeyTest, TextMovedBetweenStagesChangesTheKey) {
    EXPECT_EQ(ProgramCache::SourceKey({"#version 330\n", "void main() {}"}),
              ProgramCache::SourceKey({"#version 330\n", "void main() {}"}));
    // Both lists join to "abc", so a key made from the joined text alone would be equal; where
    // each stage ends has to count too. The next line does the same with an empty stage, whose
    // position must matter.
    EXPECT_NE(ProgramCache::SourceKey({"ab", "c"}), ProgramCache::SourceKey({"a", "bc"}));
    EXPECT_NE(ProgramCache::SourceKey({"void main() {}", ""}), ProgramCache::SourceKey({"", "void main() {}"}));
}

}  // namespace
}  // namespace rw

/*
 * Checks that a LazyAssetRef loads its asset at the first question, shares the outcome with its
 * copies, and reports a failure once, against the file and field that held the reference. The
 * fixture writes a palette with a good, a broken and a null paint, and the tests count file reads
 * and log lines around each question. The order matters: copies are taken before the first
 * question, to show that they share its result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataAssetFile.h"
#include "platform/assets/LazyAssetRef.h"
#include "platform/assets/Material.h"
#include "platform/reflect/Reflect.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace test {

// A catalogue of paints that are read only when asked for, as the game's level catalogue is.
class LazyTestPalette : public DataAsset {
public:
    std::vector<LazyAssetRef<Material>> paints;
};

}  // namespace test

// The name given here is the key in Palette.json and in the saved form. Files name the type
// without its namespace.
RW_REFLECT(test::LazyTestPalette) {
    Field("paints", &test::LazyTestPalette::paints);
}

namespace test {
namespace {

class LazyAssetRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database already exists when these files are written, since members are built before
        // SetUp runs. Broken.json stops in the middle of its object, so it fails only when parsed.
        folder.Write("materials/Red.json", R"({"type": "Material", "color": [0.8, 0.1, 0.1, 1.0]})");
        folder.Write("materials/Broken.json", R"({"type": "Material", )");
        folder.Write("Palette.json", R"({"type": "LazyTestPalette", "paints": [{"asset": "materials/Red.json"},
            {"asset": "materials/Broken.json"}, null]})");
    }

    TestFolder folder;
    // Held by pointer so that a test can destroy the database early. It must follow folder, whose
    // path it is built from.
    std::unique_ptr<AssetDatabase> assets = std::make_unique<AssetDatabase>(folder.path());
    LogCapture log;
};

TEST_F(LazyAssetRefTest, AReferenceIsReadAtItsFirstQuestionAndOnceForAllItsCopies) {
    auto palette = assets->Load<LazyTestPalette>("Palette.json");
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(assets->fileLoads(), 1u) << "reading the palette reads none of its paints";
    const LazyAssetRef<Material> copy = palette->paints[0];
    EXPECT_FALSE(copy.resolved());

    // Testing the reference is the question that triggers the load, taking the count from 1 to 2.
    ASSERT_TRUE(palette->paints[0]);
    EXPECT_EQ(copy, palette->paints[0]) << "one asking first leaves the copies equal";
    EXPECT_EQ(assets->fileLoads(), 2u);
    EXPECT_TRUE(copy.resolved()) << "a copy shares the load";
    EXPECT_EQ(copy.Get(), palette->paints[0].Get());
    EXPECT_EQ(copy.Get(), assets->Load<Material>("materials/Red.json").get()) << "the database keeps the one copy";
    EXPECT_EQ(assets->fileLoads(), 2u);
    // A null entry has nothing to load: it is false, has no path and logs nothing.
    EXPECT_FALSE(palette->paints[2]);
    EXPECT_TRUE(palette->paints[2].path().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LazyAssetRefTest, AReferenceThatCannotLoadIsReportedOnceWhereItWasRead) {
    auto palette = assets->Load<LazyTestPalette>("Palette.json");
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "nothing is said before the paint is asked for";
    const LazyAssetRef<Material> copy = palette->paints[1];
    // Three questions, one of them through a copy, must give a single line, so the failure is
    // remembered and shared as a success is.
    EXPECT_FALSE(palette->paints[1]);
    EXPECT_FALSE(palette->paints[1]);
    EXPECT_FALSE(copy);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the parser's own reason after it is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Palette.json: /paints/1: cannot load 'materials/Broken.json': ", 0), 0u)
        << log.Lines()[0].text;
    EXPECT_EQ(palette->paints[1].path(), "materials/Broken.json");
    EXPECT_EQ(DataAssetFile::Write(*palette)["paints"],
              Json::parse(R"([{"asset": "materials/Red.json"}, {"asset": "materials/Broken.json"}, null])"))
        << "saving keeps every reference, loaded or not";
}

TEST_F(LazyAssetRefTest, AReferenceAskedForAfterItsDatabaseIsGoneIsEmpty) {
    // An unshared copy outlives the database that read it.
    std::shared_ptr<LazyTestPalette> palette = assets->LoadUnshared<LazyTestPalette>("Palette.json");
    ASSERT_NE(palette, nullptr);
    // paints[0] has not been asked for yet, so its load would still need the database. The
    // reference must notice that it is gone and report that instead.
    assets.reset();
    EXPECT_FALSE(palette->paints[0]);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("the asset database it was read with is gone"), std::string::npos);
}

}  // namespace
}  // namespace test
}  // namespace rw

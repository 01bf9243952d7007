/*
 * Checks which font files FontFinder picks and what it says when it cannot. Each test passes its
 * own list of folders and false for the fontconfig argument, so fonts installed on the machine do
 * not change the result. Success gives a regular and a bold path; if either is missing there is no
 * result, and the error string carries the explanation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/FontFinder.h"
#include "tests/platform/assets/TestFolder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Two font folders, "first" and "second", searched in that order with fontconfig left out, so the answer depends
// only on what the test puts there.
class FontFinderTest : public ::testing::Test {
protected:
    fs::path First() const { return folder.path() / "first"; }
    fs::path Second() const { return folder.path() / "second"; }
    // The content is no font at all, so a match can rest only on the name and place of the file.
    void Put(const char* subfolder, const char* file) const {
        folder.Write(std::string(subfolder) + "/" + file, "not really a font");
    }
    std::optional<FontFinder::Fonts> Find(std::string& error) const {
        return FontFinder::Find({First(), Second()}, false, error);
    }

    test::TestFolder folder;
};

TEST_F(FontFinderTest, EachCutComesFromTheFirstFolderThatHasIt) {
    // Bold is in both folders and regular only in the second, so the two cuts must come from
    // different folders.
    Put("first", FontFinder::BoldFile);
    Put("second", FontFinder::RegularFile);
    Put("second", FontFinder::BoldFile);
    std::string error;
    const std::optional<FontFinder::Fonts> fonts = Find(error);
    ASSERT_TRUE(fonts) << error;
    // The names are written out here, which also pins the values of RegularFile and BoldFile.
    EXPECT_EQ(fonts->regular, Second() / "DejaVuSans.ttf");
    EXPECT_EQ(fonts->bold, First() / "DejaVuSans-Bold.ttf");
}

TEST_F(FontFinderTest, AMissingCutIsAnErrorNamingBothFilesAndEveryFolder) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
    };
    const Case cases[] = {
        {"none", {}},
        {"regular only", {FontFinder::RegularFile}},
        {"bold only", {FontFinder::BoldFile}},
        // A folder by the font's name is not a font.
        {"folders named as the fonts", {"DejaVuSans.ttf/x", "DejaVuSans-Bold.ttf/x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so files from one cannot satisfy the next.
        test::TestFolder own;
        for (const char* file : c.files) {
            own.Write(std::string("first/") + file, "");
        }
        std::string error;
        // Nothing is written to "second", yet the error must name it.
        EXPECT_FALSE(FontFinder::Find({own.path() / "first", own.path() / "second"}, false, error));
        EXPECT_EQ(error,
                  "no UI font found: looked for DejaVu Sans (DejaVuSans.ttf) and DejaVu Sans Bold "
                  "(DejaVuSans-Bold.ttf) in " +
                      (own.path() / "first").string() + ", " + (own.path() / "second").string() +
                      "; the package fonts-dejavu-core has them");
    }
}

TEST(FontFinderNoFolderTest, TheErrorSaysNoFolderWasGiven) {
    std::string error;
    EXPECT_FALSE(FontFinder::Find({}, false, error));
    EXPECT_NE(error.find(" in no folder; "), std::string::npos) << error;
}

}  // namespace
}  // namespace rw

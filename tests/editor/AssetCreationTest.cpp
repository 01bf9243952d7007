/*
 * Follows the editor's asset menu from its labels to files that open again. One test compares the
 * whole menu with a fixed list, then creates, saves and reopens an asset for each entry in a
 * temporary folder. The entries share one AssetDatabase and one DocumentFormats, and each asset is
 * saved before a second of its kind is asked for, because the second is expected to step aside for
 * the first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/model/AssetCreation.h"
#include "platform/assets/DataAsset.h"
#include "platform/reflect/TypeInfo.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TempFolder.h"

namespace rw::test {
namespace {

// The menu in its order, each entry making its kind of asset under its default file name in an empty folder.
TEST(AssetCreationTest, MakesEveryEntryOfTheMenuUnderItsDefaultName) {
    ResetEngineGlobals();
    LogCapture log;
    const std::vector<AssetCreation::Item> menu = AssetCreation::Menu();
    std::vector<std::pair<std::string, std::string>> entries;
    for (const AssetCreation::Item& item : menu) {
        entries.emplace_back(item.label, item.defaultFileName);
    }
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, std::string>>{{"Vehicle", "Vehicle"},
                                                                {"Levels", "Levels"},
                                                                {"Vehicles", "Vehicles"},
                                                                {"Level Components", "LevelComponents"},
                                                                {"Mechanism Components", "MechanismComponents"}}));

    const TempFolder folder("asset-menu");
    const std::filesystem::path& root = folder.path();
    std::filesystem::create_directories(root / "data");
    AssetDatabase assets(root);
    DocumentFormats formats;
    for (const AssetCreation::Item& item : menu) {
        DocumentEditor editor(AssetCreation::Create(assets, formats, item.label, "data"));
        EXPECT_EQ(editor.document().assetPath(), "data/" + item.defaultFileName + ".json");
        // A created document counts as changed before any edit is made to it.
        EXPECT_TRUE(editor.document().dirty());
        const EditResult saved = editor.Save();
        ASSERT_TRUE(saved.ok) << item.label << ": " << saved.message;

        // The type read back from the file must be the one the menu item promised in typeName.
        std::string error;
        auto reopened = EditorDocument::Open(assets, formats, "data/" + item.defaultFileName + ".json", error);
        ASSERT_NE(reopened, nullptr) << error;
        EXPECT_EQ(reopened->content().assetType->name(), item.typeName);
        // A second one of a kind does not overwrite the first.
        auto second = AssetCreation::Create(assets, formats, item.label, "data");
        // The number goes after the default file name, not the label: Level Components gives
        // "data/LevelComponents 1.json".
        EXPECT_EQ(second->assetPath(), "data/" + item.defaultFileName + " 1.json");
    }
    // An unknown label gives a null document, not one of some default kind.
    EXPECT_EQ(AssetCreation::Create(assets, formats, "Nothing", "data"), nullptr);
}

}  // namespace
}  // namespace rw::test

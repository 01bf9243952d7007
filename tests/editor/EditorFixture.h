#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/model/DocumentEditor.h"
#include "editor/model/DocumentFormats.h"
#include "editor/model/EditorDocument.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabWriter.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace rw::test {

// The game's own assets, opened as the editor opens them; whatever a test saves goes to its own folder.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        // Apart for every test and every run (tests of other builds may run at the same time), and gone after it.
        scratch = std::make_unique<TempFolder>(
            "editor-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder = scratch->path();
    }
    void TearDown() override { ResetEngineGlobals(); }

    std::unique_ptr<DocumentEditor> Open(const std::string& assetPath, const std::filesystem::path& file = {}) {
        std::string error;
        std::unique_ptr<EditorDocument> document = EditorDocument::Open(assets, formats, assetPath, error, file);
        EXPECT_NE(document, nullptr) << error;
        return document ? std::make_unique<DocumentEditor>(std::move(document)) : nullptr;
    }
    static std::string Text(const DocumentEditor& editor) { return PrefabWriter::ToText(*editor.prefab()); }
    static SceneObject& Find(const DocumentEditor& editor, const std::string& path) {
        SceneObject* found = editor.root()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    static T& ComponentAt(const DocumentEditor& editor, const std::string& path) {
        T* found = Find(editor, path).GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    LogCapture log;
    AssetDatabase assets{std::filesystem::path(ROADWRIGHT_SOURCE_DIR) / "assets"};
    DocumentFormats formats;
    std::unique_ptr<TempFolder> scratch;
    std::filesystem::path folder;
};

}  // namespace rw::test

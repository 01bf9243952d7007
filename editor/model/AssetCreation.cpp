/*
 * Builds new documents in memory, either a data asset picked by its menu label or a level prefab
 * with a Level at its root. Both ways fill a DocumentContent, give it its path and name, move it
 * into an EditorDocument with the matching format and mark that as changed. No file is written
 * here; that is left to saving.
 */
#include "editor/model/AssetCreation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "editor/model/DataAssetFormat.h"
#include "editor/model/DocumentFormats.h"
#include "editor/model/EditorDocument.h"
#include "flow/Level.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetMenu.h"
#include "platform/assets/DataAsset.h"
#include "platform/prefab/Prefab.h"

namespace rw {

namespace {

// Tries the plain name first and then counts up: "Palette.json", "Palette 1.json", "Palette
// 2.json". Errors go to `error` instead of being thrown, and a path that cannot be examined counts
// as free.
std::string FreeFilePath(const AssetDatabase& assets, const std::string& folder, const std::string& name) {
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    std::error_code error;
    std::string path = prefix + name + ".json";
    for (int number = 1; std::filesystem::exists(assets.root() / path, error); ++number) {
        path = prefix + name + " " + std::to_string(number) + ".json";
    }
    return path;
}

// Joins all digits of the name, wherever they stand, so "Level_2b3" gives "23".
std::string NumberIn(const std::string& name) {
    std::string digits;
    for (char c : name) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    // Drops leading zeros but keeps the last digit: "03" becomes "3" and "000" becomes "0". For no
    // digits the size minus one wraps to the largest value, and erasing from an empty string does
    // nothing.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return digits.empty() ? "1" : digits;
}

}  // namespace

std::vector<AssetCreation::Item> AssetCreation::Menu() {
    std::vector<Item> items;
    for (const AssetMenu::Entry& entry : AssetMenu::Entries()) {
        items.push_back({entry.label, entry.defaultFileName, entry.TypeName(), entry.order});
    }
    return items;
}

std::unique_ptr<EditorDocument> AssetCreation::Create(AssetDatabase& assets, const DocumentFormats& formats,
                                                      const std::string& label, const std::string& folder) {
    for (const Item& item : Menu()) {
        if (item.label != label) {
            continue;
        }
        // The type name comes from the same menu entries that Create searches, so there is content
        // to use.
        std::optional<DocumentContent> content = DataAssetFormat::Create(item.typeName);
        const std::string path = FreeFilePath(assets, folder, item.defaultFileName);
        // Path and name have to be set before the content is moved into the document below.
        content->asset->path = path;
        content->asset->name = std::filesystem::path(path).stem().string();
        auto document = std::make_unique<EditorDocument>(assets, path, assets.root() / path, std::move(*content),
                                                         formats.dataAsset());
        document->Changed();
        return document;
    }
    return nullptr;
}

std::unique_ptr<EditorDocument> AssetCreation::NewLevel(AssetDatabase& assets, const DocumentFormats& formats,
                                                        const std::string& assetPath) {
    const std::string name = std::filesystem::path(assetPath).stem().string();
    std::unique_ptr<SceneObject> root = SceneObject::CreateDetached(name);
    // The ID is set while the root is still held here; the prefab takes over the root two lines
    // down.
    root->AddComponent<Level>()->levelID = NumberIn(name);
    DocumentContent content;
    content.prefab = std::make_shared<Prefab>(std::move(root));
    content.prefab->path = assetPath;
    content.prefab->name = name;
    auto document = std::make_unique<EditorDocument>(assets, assetPath, assets.root() / assetPath, std::move(content),
                                                     formats.prefab());
    document->Changed();
    return document;
}

}  // namespace rw

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rw {

class AssetDatabase;
class DocumentFormats;
class EditorDocument;

// The asset-creation menu: the data assets designers make, in the menu's order, each with its default file name;
// and new level templates, which are prefabs with a Level at the root.
class AssetCreation {
public:
    struct Item {
        std::string label;
        std::string defaultFileName;
        std::string typeName;
        int32_t order = 0;
    };

    static std::vector<Item> Menu();
    // A new, unsaved asset of the menu entry `label` at `folder`/<default file name>.json, or with " 1", " 2", ...
    // after the name when that file exists; nullptr for a label the menu does not have.
    static std::unique_ptr<EditorDocument> Create(AssetDatabase& assets, const DocumentFormats& formats,
                                                  const std::string& label, const std::string& folder);
    // A new, unsaved level template at `assetPath`: a root named after the file with a Level whose levelID is
    // the number in the file's name (1 without one).
    static std::unique_ptr<EditorDocument> NewLevel(AssetDatabase& assets, const DocumentFormats& formats,
                                                    const std::string& assetPath);
};

}  // namespace rw

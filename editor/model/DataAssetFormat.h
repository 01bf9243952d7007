#pragma once

#include "editor/model/DocumentFormat.h"

namespace rw {

struct DocumentContent;

// Data asset files ({"type": "Vehicles", ...}) of the kinds the asset menu makes: catalogues, palettes, vehicles.
class DataAssetFormat final : public DocumentFormat {
public:
    std::string_view name() const override { return "data asset"; }
    // JSON objects whose "type" names a kind of the asset menu.
    bool Reads(const std::filesystem::path& file, const Json* json) const override;
    std::optional<DocumentContent> Read(AssetDatabase& assets, const std::string& assetPath, std::string& warnings,
                                        std::string& error) const override;
    std::optional<std::string> Write(const DocumentContent& content, std::string& error) const override;

    // A fresh asset of the menu's kind named `typeName`, every field at its default; nullopt for other kinds.
    static std::optional<DocumentContent> Create(const std::string& typeName);
};

}  // namespace rw

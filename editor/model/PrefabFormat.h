#pragma once

#include "editor/model/DocumentFormat.h"

namespace rw {

// Prefab files as the game reads them (Prefab.h): levels, road and mechanism pieces, vehicles, scenes.
class PrefabFormat final : public DocumentFormat {
public:
    std::string_view name() const override { return "prefab"; }
    // JSON objects without a "type" member.
    bool Reads(const std::filesystem::path& file, const Json* json) const override;
    std::optional<DocumentContent> Read(AssetDatabase& assets, const std::string& assetPath, std::string& warnings,
                                        std::string& error) const override;
    std::optional<std::string> Write(const DocumentContent& content, std::string& error) const override;
};

}  // namespace rw

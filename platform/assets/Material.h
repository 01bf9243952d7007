#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Texture.h"
#include "platform/math/Color.h"

namespace rw {

// How a surface looks: a colour, an optional texture, and an emission colour that shows while the keyword
// `_EMISSION` is on. File: {"type": "Material", "color": [r, g, b, a], "texture": {"asset": "..."},
// "emissionColor": [...], "keywords": ["_EMISSION"]}.
//
// A loaded material is shared and read-only; a renderer that switches its emission holds its own copy
// (CreateInstance) and changes that.
class Material : public DataAsset {
public:
    static constexpr std::string_view EmissionKeyword = "_EMISSION";

    Color color = Color::White();
    AssetRef<Texture> texture;
    Color emissionColor = Color::Black();
    // The switches that are on, in the order they were switched on.
    std::vector<std::string> keywords;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // A copy to change, named "<name> (Instance)" so that the paint code still finds the palette name first.
    std::shared_ptr<Material> CreateInstance() const;
};

}  // namespace rw

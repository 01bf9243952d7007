/*
 * Registers a material's fields for its JSON file, treats its keywords as a set kept in a vector,
 * and makes editable copies of shared materials.
 */
#include "platform/assets/Material.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Material) {
    Field("color", &Material::color);
    Field("texture", &Material::texture);
    Field("emissionColor", &Material::emissionColor);
    Field("keywords", &Material::keywords);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword listed once, so enabling it twice changes nothing and keeps its place.
    if (!IsKeywordEnabled(keyword)) {
        keywords.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::shared_ptr<Material> Material::CreateInstance() const {
    auto instance = std::make_shared<Material>(*this);
    instance->name = name + " (Instance)";
    // Without a path the copy is not mistaken for the file it came from: an AssetRef made from it
    // is written as null.
    instance->path.clear();
    return instance;
}

}  // namespace rw

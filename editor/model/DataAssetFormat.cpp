/*
 * Recognises, creates, reads and writes data assets, limited to the types that the asset menu
 * lists. Create is the common gate: Reads asks it whether a type is known, and Read fills the
 * fresh asset it returns from the file. Failures come back as an empty result with the reason in
 * `error`, while problems that do not stop a read go to `warnings`.
 */
#include "editor/model/DataAssetFormat.h"

#include "editor/model/LogErrorCollector.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetMenu.h"
#include "platform/assets/AssetSource.h"
#include "platform/assets/DataAssetFile.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

bool DataAssetFormat::Reads(const std::filesystem::path& file, const Json* json) const {
    // The order matters: each test makes the next one valid, down to the key being present before
    // its value is looked at.
    if (file.extension() != ".json" || json == nullptr || !json->is_object() || !json->contains("type") ||
        !(*json)["type"].is_string()) {
        return false;
    }
    // Makes a whole asset and drops it again, so that recognising and creating cannot disagree
    // about the known types.
    return Create((*json)["type"].get<std::string>()).has_value();
}

std::optional<DocumentContent> DataAssetFormat::Create(const std::string& typeName) {
    for (const AssetMenu::Entry& entry : AssetMenu::Entries()) {
        if (entry.TypeName() == typeName) {
            DocumentContent content;
            content.asset = entry.create();
            content.assetType = TypeRegistry::Find(entry.type);
            return content;
        }
    }
    return std::nullopt;
}

std::optional<DocumentContent> DataAssetFormat::Read(AssetDatabase& assets, const std::string& assetPath,
                                                     std::string& warnings, std::string& error) const {
    AssetSource source(assets, assetPath, assets.FileOf(assetPath));
    const std::optional<Json> json = source.ReadJson();
    // No JSON means the source holds the reason; JSON that Reads turns down gets the message about
    // its kind.
    if (!json || !Reads(source.file(), &*json)) {
        error = json ? "not a data asset of a kind the asset menu makes" : source.failure();
        return std::nullopt;
    }
    // Reads has just accepted this type name, so the result is not empty.
    std::optional<DocumentContent> content = Create((*json)["type"].get<std::string>());
    // Has to exist before the fields are read, as it gathers the errors logged meanwhile. If the
    // read as a whole succeeds, they become warnings and the asset still opens.
    LogErrorCollector problems;
    if (!DataAssetFile::Read(source, content->assetType->type(), content->AssetFields())) {
        error = source.failure();
        return std::nullopt;
    }
    content->asset->path = assetPath;
    content->asset->name = std::filesystem::path(assetPath).stem().string();
    for (const std::string& line : problems.errors()) {
        // Adds to what the caller already has, with line breaks only between entries.
        warnings += (warnings.empty() ? "" : "\n") + line;
    }
    return content;
}

std::optional<std::string> DataAssetFormat::Write(const DocumentContent& content, std::string& error) const {
    if (!content.asset) {
        error = "nothing to write: the document holds no data asset";
        return std::nullopt;
    }
    const Json json = DataAssetFile::Write(*content.asset);
    if (json.is_null()) {
        error = "the asset's type is not registered";
        return std::nullopt;
    }
    // Indented as the content tools write these files, so saving an unchanged asset changes no byte.
    return ToPrettyText(json);
}

}  // namespace rw

/*
 * Reads and writes prefab documents, using a LogErrorCollector to catch what the loader and writer
 * only log. The two directions treat those lines differently: a prefab that loads with errors
 * still opens, with the lines as warnings, while a single error during writing withholds the text.
 */
#include "editor/model/PrefabFormat.h"

#include "editor/model/LogErrorCollector.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabWriter.h"

namespace rw {

namespace {

// Newlines go between lines only; an empty list gives "".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

}  // namespace

bool PrefabFormat::Reads(const std::filesystem::path& file, const Json* json) const {
    // A null `json` is refused, whatever the extension.
    return file.extension() == ".json" && json != nullptr && json->is_object() && !json->contains("type");
}

std::optional<DocumentContent> PrefabFormat::Read(AssetDatabase& assets, const std::string& assetPath,
                                                  std::string& warnings, std::string& error) const {
    // Must exist before the load, since it hears only lines logged during its lifetime.
    LogErrorCollector problems;
    std::shared_ptr<Prefab> prefab = assets.LoadUnshared<Prefab>(assetPath, &error);
    if (prefab == nullptr) {
        return std::nullopt;
    }
    warnings = Joined(problems.errors());
    DocumentContent content;
    content.prefab = std::move(prefab);
    return content;
}

std::optional<std::string> PrefabFormat::Write(const DocumentContent& content, std::string& error) const {
    if (!content.prefab) {
        error = "nothing to write: the document holds no template";
        return std::nullopt;
    }
    LogErrorCollector problems;
    std::string text = PrefabWriter::ToText(*content.prefab);
    // Text produced alongside logged errors is dropped, so callers never receive it.
    if (!problems.empty()) {
        error = Joined(problems.errors());
        return std::nullopt;
    }
    return text;
}

}  // namespace rw

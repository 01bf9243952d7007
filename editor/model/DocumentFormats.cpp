/*
 * Picks the format for a file by asking each one in turn until one accepts it. Formats passed to
 * Add come first, in the order they were added, then data asset, then prefab, so when two could
 * read the same file the earlier one wins.
 */
#include "editor/model/DocumentFormats.h"

#include <system_error>

#include "editor/model/DataAssetFormat.h"
#include "editor/model/PrefabFormat.h"

namespace rw {

DocumentFormats::DocumentFormats()
    : _prefab(std::make_unique<PrefabFormat>()), _dataAsset(std::make_unique<DataAssetFormat>()) {}

void DocumentFormats::Add(std::unique_ptr<DocumentFormat> format) {
    _added.push_back(std::move(format));
}

const DocumentFormat* DocumentFormats::ForFile(const std::filesystem::path& file) const {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) {
        return nullptr;
    }
    const std::optional<Json> parsed = ReadJsonFile(file);
    // Null when the file does not parse as JSON, which leaves a format to judge by the path; good
    // only during this call.
    const Json* json = parsed ? &*parsed : nullptr;
    for (const auto& format : _added) {
        if (format->Reads(file, json)) {
            return format.get();
        }
    }
    for (const DocumentFormat* format : {_dataAsset.get(), _prefab.get()}) {
        if (format->Reads(file, json)) {
            return format;
        }
    }
    return nullptr;
}

}  // namespace rw

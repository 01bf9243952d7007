#pragma once

#include <filesystem>
#include <string>
#include <typeindex>

#include "platform/json/Json.h"

namespace rw {

class AssetSource;
class DataAsset;
class TypeInfo;

// Reads and writes data asset files: {"type": "Vehicle", "vehicleName": "Taxi", ...}, fields by name.
class DataAssetFile {
public:
    // Fills `self` (of the registered type `type`) from the source's JSON. False when the file cannot be used at
    // all (missing, not JSON, another type); bad fields are reported and keep their defaults.
    static bool Read(AssetSource& source, std::type_index type, void* self);
    static Json Write(const DataAsset& asset);
    static bool Save(const DataAsset& asset, const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace rw

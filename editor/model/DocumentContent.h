#pragma once

#include <memory>

namespace rw {

class DataAsset;
class Prefab;
class TypeInfo;

// What an open file holds: a template (a level, a road piece, a vehicle) or a data asset (a catalogue, a palette,
// a vehicle's data). Exactly one of the two is set.
struct DocumentContent {
    std::shared_ptr<Prefab> prefab;
    std::shared_ptr<DataAsset> asset;
    // The registered type of `asset`.
    const TypeInfo* assetType = nullptr;

    // The asset's fields as its type registered them (what TypeInfo::ForEachField wants).
    void* AssetFields() const;
};

}  // namespace rw

#pragma once

#include <string>

#include "platform/assets/Asset.h"

namespace rw {

// Base of the typed assets that are JSON files of reflected fields (a level catalogue, a vehicle, a material).
// A derived type registers its fields with RW_REFLECT and, when designers make them from the editor, an entry of
// the asset menu with RW_ASSET_MENU. Its file is {"type": "Vehicle", <field>: <value>, ...}.
class DataAsset : public Asset {
public:
    // The registered type name.
    std::string KindName() const override;

protected:
    DataAsset() = default;
};

}  // namespace rw

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/LazyAssetRef.h"
#include "platform/assets/Material.h"
#include "platform/assets/Sprite.h"
#include "platform/prefab/Prefab.h"

namespace rw {

// One vehicle the player can own: what the shop shows, how it drives, what is spawned and its two paints.
class Vehicle : public DataAsset {
public:
    enum class VehicleGroup : int32_t { Base = 0, Core = 1, Rare = 2, Epic = 3, Elite = 4 };

    std::string vehicleName;
    // Unique; also the index of the vehicle's preview model among the shop's and the spinner's preview children.
    std::string vehicleId;
    // Cruising speed in world units per second.
    float vehicleSpeed = 0.0f;
    // A time despite its name: seconds the speed ramps take.
    float acceleration = 0.0f;
    VehicleGroup vehicleGroup = VehicleGroup::Base;
    int32_t orderInGroup = 0;
    AssetRef<Sprite> vehicleSprite;
    // The body's mesh renderer sits on the first child of its first child. Read when the vehicle is first spawned,
    // so the catalogue costs its names and icons, not thirty models.
    LazyAssetRef<Prefab> vehicleTemplate;
    // Index 0 the first paint, index 1 the second one, which the player can buy.
    std::vector<AssetRef<Material>> VehicleMaterials;
};

}  // namespace rw

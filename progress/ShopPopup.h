#pragma once

#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Material.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "ui/Panel.h"

namespace rw {

// The vehicle shop. Its paint palette is also where the spawned vehicle takes its second paint from.
class ShopPopup : public Panel {
public:
    // Raised when the shop's close button was pressed.
    static inline Event<> OnShopCloseButtonClicked{"ShopPopup.OnShopCloseButtonClicked"};
    // Raised when a vehicle or a paint was chosen.
    static inline Event<> OnVehicleSelected{"ShopPopup.OnVehicleSelected"};
    // Raised when the second paint was bought with enough coins.
    static inline Event<> OnRenkSatinAlindi{"ShopPopup.OnRenkSatinAlindi"};

    // The paint materials in palette order (Cars_Black 0 ... Cars_Yellow 12), and the swatch colour of each.
    std::vector<AssetRef<Material>> materyaller;
    std::vector<Color> renkler;
};

}  // namespace rw

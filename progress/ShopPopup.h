#pragma once

#include "platform/core/Event.h"
#include "ui/Panel.h"

namespace rw {

// The vehicle shop.
class ShopPopup : public Panel {
public:
    // Raised when the shop's close button was pressed.
    static inline Event<> OnShopCloseButtonClicked{"ShopPopup.OnShopCloseButtonClicked"};
    // Raised when a vehicle or a paint was chosen.
    static inline Event<> OnVehicleSelected{"ShopPopup.OnVehicleSelected"};
    // Raised when the second paint was bought with enough coins.
    static inline Event<> OnRenkSatinAlindi{"ShopPopup.OnRenkSatinAlindi"};
};

}  // namespace rw

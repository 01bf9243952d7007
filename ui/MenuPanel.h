#pragma once

#include "platform/core/Event.h"
#include "ui/Panel.h"

namespace rw {

// The menu shown before a level starts: tap to play, the shop and the settings.
class MenuPanel : public Panel {
public:
    // Raised when the shop button was pressed.
    static inline Event<> OnShopButtonClicked{"MenuPanel.OnShopButtonClicked"};
    // Raised when the no-ads button was pressed.
    static inline Event<> OnNoAdsButtonClicked{"MenuPanel.OnNoAdsButtonClicked"};
    // Raised when the settings button was pressed.
    static inline Event<> OnSettingsButtonClicked{"MenuPanel.OnSettingsButtonClicked"};
};

}  // namespace rw

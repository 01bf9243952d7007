#pragma once

#include "platform/core/Event.h"
#include "ui/Panel.h"

namespace rw {

// The key reward spinner.
class SpinnerPopup : public Panel {
public:
    // Raised when the won vehicle was taken with either button.
    static inline Event<> OnSpinnerRewardGranted{"SpinnerPopup.OnSpinnerRewardGranted"};
    // Raised when the won vehicle was taken into use.
    static inline Event<> OnRandomVehicleUsed{"SpinnerPopup.OnRandomVehicleUsed"};
};

}  // namespace rw

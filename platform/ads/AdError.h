#pragma once

#include <cstdint>
#include <string>

namespace rw {

// Why a load or a show did not happen.
struct AdError {
    enum class Code : int32_t {
        Internal = 0,
        // The ad unit is empty or belongs to another kind of ad.
        InvalidRequest = 1,
        NoFill = 3,
        // The ad was shown already; every ad shows once.
        AlreadyUsed = 4,
        // Another full-screen ad is on the screen.
        AnotherAdShowing = 5,
        // The network was told to fail every opening.
        FailedToOpen = 6,
    };

    Code code = Code::Internal;
    std::string message;

    // The text log lines append: "no fill (code 3): ...".
    std::string ToString() const;
};

}  // namespace rw

#pragma once

#include <functional>

namespace rw {

// The ad service as a whole.
class Ads {
public:
    Ads() = delete;

    // Starts the running scene's network; `onInitialized` comes in a later frame. Loads need not wait for it.
    static void Initialize(std::function<void()> onInitialized);
};

}  // namespace rw

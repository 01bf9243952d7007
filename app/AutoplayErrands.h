#pragma once

#include <cstdint>

#include "flow/GameManager.h"

namespace rw {

// What a player who also spends does between levels, for the autoplayer to do through the same buttons: now and
// then on the menu it opens the shop, buys the second paint when it can, picks one of the two paints and closes the
// shop; at the spinner it takes the prize with Ok as often as with Use; on the completion panel it watches the
// rewarded video every other time and waits for it to pay. Every choice comes from the game's seedable random
// numbers, so a run repeats with its seed.
class AutoplayErrands {
public:
    struct Step {
        // The button to tap instead of the screen's way on ("ShopPopup.renkSatinAl"); nullptr for none.
        const char* target = nullptr;
        // Leave the screen alone this time (a video is playing).
        bool wait = false;
    };

    // Asked each time the autoplayer would act on a settled screen; `fresh` on its first time on this screen.
    Step Next(GameManager::GameStates state, bool fresh);

    // Settle intervals the completion panel is left alone after the video was asked for: its latency and length,
    // and then some.
    static constexpr int32_t VideoWaits = 10;

private:
    Step OnShop(bool fresh);

    int32_t _shopStep = 0;
    int32_t _videoWaitsLeft = 0;
};

}  // namespace rw

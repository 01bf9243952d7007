#pragma once

#include <cstdint>

namespace rw {

// The ten panels the panel manager knows, by their stored values.
enum class PanelName : int32_t {
    Menu = 0,
    Game = 1,
    LevelComplete = 2,
    LevelFail = 3,
    Common = 4,
    Settings = 5,
    Shop = 6,
    Spinner = 7,
    Pause = 8,
    AllLevelsCompleted = 9,
};

}  // namespace rw

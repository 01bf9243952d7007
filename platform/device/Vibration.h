#pragma once

#include <cstdint>

namespace rw {

// The device's standard vibration. There is no haptics backend yet, so a vibration is only recorded; the count
// lets tests and traces see that the game asked for one.
class Vibration {
public:
    Vibration() = delete;

    static void Vibrate();
    // Vibrations asked for since the start or the last ResetCount.
    static int64_t Count();
    static void ResetCount();
};

}  // namespace rw

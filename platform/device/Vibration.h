#pragma once

#include <cstdint>

namespace rw {

// The device's standard vibration. Every vibration is counted, so tests and traces see that the game asked for
// one; when a windowed run found a haptic device that can rumble (OpenHaptics), it also rumbles briefly. Headless
// runs never open one.
class Vibration {
public:
    Vibration() = delete;

    // How hard and how long one vibration rumbles.
    static constexpr float RumbleStrength = 0.6f;
    static constexpr uint32_t RumbleMilliseconds = 150;

    // Counts and rumbles; nothing at all while vibration is switched off.
    static void Vibrate();
    // Vibrations made since the start or the last ResetCount.
    static int64_t Count();
    static void ResetCount();

    // The player's switch; on at the start.
    static void SetEnabled(bool enabled);
    static bool enabled();

    // Opens the first haptic device that can rumble; false (vibrations are then only counted) when there is none.
    static bool OpenHaptics();
    static void CloseHaptics();
    static bool hasHaptics();
};

}  // namespace rw

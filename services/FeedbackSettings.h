#pragma once

namespace rw {

// The player's sound and vibration switches: kept in the settings store under keys of their own (1 on, 0 off, on
// when nothing is stored) and handed to the sound output and the vibration, which obey them.
class FeedbackSettings {
public:
    static constexpr const char* SOUND = "Sound";
    static constexpr const char* VIBRATION = "Vibration";

    FeedbackSettings() = delete;

    static bool IsSoundOn();
    static bool IsVibrationOn();
    // Stores the switch and applies it at once.
    static void SetSoundOn(bool on);
    static void SetVibrationOn(bool on);
    // Applies what the store holds: the game's start, so a choice made in an earlier session holds from the first
    // frame.
    static void ApplyStored();
};

}  // namespace rw

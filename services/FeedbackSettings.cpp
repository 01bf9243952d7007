/*
 * Reads and writes the two switches in the settings store and passes them to the sound output and
 * the vibration.
 */
#include "services/FeedbackSettings.h"

#include "platform/audio/AudioOutput.h"
#include "platform/device/Vibration.h"
#include "platform/store/KeyValueStore.h"

namespace rw {

bool FeedbackSettings::IsSoundOn() {
    return KeyValueStore::Current().GetInt(SOUND, 1) != 0;
}

bool FeedbackSettings::IsVibrationOn() {
    return KeyValueStore::Current().GetInt(VIBRATION, 1) != 0;
}

void FeedbackSettings::SetSoundOn(bool on) {
    // Stored as well as applied, so ApplyStored finds the same choice at the next start. SetMuted
    // takes the opposite sense, hence the negation.
    KeyValueStore::Current().SetInt(SOUND, on ? 1 : 0);
    AudioOutput::SetMuted(!on);
}

void FeedbackSettings::SetVibrationOn(bool on) {
    KeyValueStore::Current().SetInt(VIBRATION, on ? 1 : 0);
    Vibration::SetEnabled(on);
}

void FeedbackSettings::ApplyStored() {
    AudioOutput::SetMuted(!IsSoundOn());
    Vibration::SetEnabled(IsVibrationOn());
}

}  // namespace rw

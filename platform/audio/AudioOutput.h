#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioMixer.h"

namespace rw {

class AudioClip;

// The game's sound output, one per process. A windowed run opens the SDL audio device (float stereo, its own
// mixer behind the device's callback); a headless run never does, and then a play is only recorded. Either way
// every play is counted by clip name, so tests and tools can see what the game asked to hear.
class AudioOutput {
public:
    AudioOutput() = delete;

    // Opens the default device; false, with one line in `error`, when there is none (the game plays on silently).
    // Opening again while open does nothing.
    static bool OpenDevice(std::string& error);
    // Stops every voice and closes the device; the counts stay.
    static void CloseDevice();
    static bool HasDevice();

    // Counts the play under the clip's name and, with a device, starts a voice. 0 without a device or clip.
    static AudioMixer::VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                                    const AudioMixer::VoiceSettings& settings);
    static void Stop(AudioMixer::VoiceId voice);
    static void SetVolume(AudioMixer::VoiceId voice, float volume);
    static bool IsPlaying(AudioMixer::VoiceId voice);

    // Silences the device and holds every voice where it is (the app went to the background), or goes on.
    static void SetPaused(bool paused);
    static bool paused();
    // The player turned the sound off: the mixer (of this device and of any opened later) writes silence. Plays
    // are still counted, as the game still asks for them.
    static void SetMuted(bool muted);
    static bool muted();

    // Plays of clips of that name (Asset::name, "Click") since the start or the last ResetPlayCounts.
    static int64_t PlayCount(std::string_view clipName);
    static int64_t TotalPlayCount();
    static void ResetPlayCounts();
};

}  // namespace rw

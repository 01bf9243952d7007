#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace rw {

class AudioClip;

// Mixes the voices that are playing into interleaved stereo floats at one output rate. It knows nothing of
// devices: the audio device's callback calls Mix from its own thread, tests call it on plain buffers, and every
// member takes the mixer's own lock, so the game thread may start and stop voices while a buffer is being mixed.
//
// Clips are read in place (the voice keeps its clip alive) and resampled as they are mixed, by linear
// interpolation, which also gives the pitch: a voice advances clip rate / output rate * pitch clip frames per
// output frame. A mono clip plays on both sides; of a clip with more than two channels the first two are heard.
class AudioMixer {
public:
    using VoiceId = uint64_t;
    static constexpr int32_t Channels = 2;

    struct VoiceSettings {
        // 0..1; values outside are clamped.
        float volume = 1.0f;
        // Playback speed factor; clamped to MinPitch..MaxPitch.
        float pitch = 1.0f;
        // Starts again from the beginning when the end is reached, until stopped.
        bool loop = false;
    };
    static constexpr float MinPitch = 0.01f;
    static constexpr float MaxPitch = 8.0f;

    // Output frames per second; a rate of 0 or less is taken as 48000.
    explicit AudioMixer(int32_t frequency);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int32_t frequency() const { return _frequency; }

    // A new voice from the clip's first frame. 0 (nothing starts) for a missing or empty clip.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    // False once a voice has stopped or played to its end.
    bool IsPlaying(VoiceId voice) const;
    size_t playingCount() const;

    // Writes `frames` frames (2 * frames floats) of every playing voice added together, clamped to -1..1;
    // silence when none plays or the mixer is muted. A voice that reaches its end stops within the buffer.
    void Mix(float* out, size_t frames);

    // A muted mixer writes silence while its voices play on unheard, so a looping sound is where it would be when
    // the sound comes back.
    void SetMuted(bool muted);
    bool muted() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        // In clip frames; fractional between two frames.
        double position = 0.0;
    };

    // Adds the voice into `out`; false once it has ended.
    bool MixVoice(Voice& voice, float* out, size_t frames) const;

    int32_t _frequency;
    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    bool _muted = false;
};

}  // namespace rw

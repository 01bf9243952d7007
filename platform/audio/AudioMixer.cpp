/*
 * Keeps a list of playing voices and adds them into a stereo buffer on request. Start checks the
 * clip and clamps the settings once, so the mixing loop can rely on a clip with frames and a
 * positive step. Mix then runs each voice through MixVoice, which moves its position on and
 * reports when it has ended. The list and the mute flag are touched only under the lock.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AudioClip.h"

namespace rw {

namespace {

constexpr int32_t DefaultFrequency = 48000;

// Not a number would pass through std::clamp unchanged and spoil the whole sum, so it becomes
// silence.
float ClampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float ClampPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, AudioMixer::MinPitch, AudioMixer::MaxPitch) : 1.0f;
}

// The clip's sample of `channel` at whole frame `frame`, or silence past the end of a clip that does not loop.
float SampleAt(const AudioClip& clip, int64_t frame, int32_t channel, int64_t frames, bool loop) {
    if (frame >= frames) {
        if (!loop) {
            return 0.0f;
        }
        frame %= frames;
    }
    // Samples are interleaved by frame. The min sends the right side of a mono clip to channel 0.
    return clip.samples[static_cast<size_t>(frame * clip.channels + std::min(channel, clip.channels - 1))];
}

}  // namespace

AudioMixer::AudioMixer(int32_t frequency) : _frequency(frequency > 0 ? frequency : DefaultFrequency) {}

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // MixVoice takes remainders by the clip's frame count, so an empty clip must not get in.
    if (!clip || clip->channels <= 0 || clip->frequency <= 0 || clip->sampleFrames() == 0) {
        return 0;
    }
    Voice voice;
    voice.clip = std::move(clip);
    voice.settings = {ClampVolume(settings.volume), ClampPitch(settings.pitch), settings.loop};
    // Taken only once the voice is built, which keeps the wait of a thread that is mixing short.
    std::lock_guard guard(_lock);
    voice.id = _nextId++;
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard guard(_lock);
    std::erase_if(_voices, [voice](const Voice& entry) { return entry.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard guard(_lock);
    _voices.clear();
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard guard(_lock);
    for (Voice& entry : _voices) {
        if (entry.id == voice) {
            entry.settings.volume = ClampVolume(volume);
        }
    }
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard guard(_lock);
    return std::any_of(_voices.begin(), _voices.end(), [voice](const Voice& entry) { return entry.id == voice; });
}

size_t AudioMixer::playingCount() const {
    std::lock_guard guard(_lock);
    return _voices.size();
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * Channels, 0.0f);
    bool muted = false;
    {
        std::lock_guard guard(_lock);
        // The predicate does the mixing as well: it is called once per voice, and those that have
        // ended are erased in the same pass.
        std::erase_if(_voices, [&](Voice& voice) { return !MixVoice(voice, out, frames); });
        muted = _muted;
    }
    for (size_t i = 0; i < frames * Channels; ++i) {
        // Clamped after the sum, not per voice: two voices at 0.8 make 1.6, written as 1.
        out[i] = muted ? 0.0f : std::clamp(out[i], -1.0f, 1.0f);
    }
}

void AudioMixer::SetMuted(bool muted) {
    std::lock_guard guard(_lock);
    _muted = muted;
}

bool AudioMixer::muted() const {
    std::lock_guard guard(_lock);
    return _muted;
}

bool AudioMixer::MixVoice(Voice& voice, float* out, size_t frames) const {
    const AudioClip& clip = *voice.clip;
    const int64_t clipFrames = clip.sampleFrames();
    // Clip frames per output frame: a 44100 Hz clip at 48000 Hz and pitch 1 moves by 0.91875.
    const double step = static_cast<double>(clip.frequency) / static_cast<double>(_frequency) * voice.settings.pitch;
    const float volume = voice.settings.volume;
    for (size_t frame = 0; frame < frames; ++frame) {
        if (voice.position >= static_cast<double>(clipFrames)) {
            if (!voice.settings.loop) {
                return false;
            }
            // Keeps the overshoot, so a loop stays in time: 1000.5 in a clip of 1000 frames goes
            // on at 0.5.
            voice.position = std::fmod(voice.position, static_cast<double>(clipFrames));
        }
        const auto whole = static_cast<int64_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(whole));
        for (int32_t channel = 0; channel < Channels; ++channel) {
            const float a = SampleAt(clip, whole, channel, clipFrames, voice.settings.loop);
            // After the last frame this is the first one for a loop, else silence, so the end
            // blends over.
            const float b = SampleAt(clip, whole + 1, channel, clipFrames, voice.settings.loop);
            out[frame * Channels + static_cast<size_t>(channel)] += volume * (a + (b - a) * fraction);
        }
        voice.position += step;
    }
    // A voice that ends exactly with the buffer is dropped now, not in the next one.
    return voice.settings.loop || voice.position < static_cast<double>(clipFrames);
}

}  // namespace rw

#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/assets/AudioClip.h"

namespace rw {

namespace {

constexpr int DeviceFrequency = 48000;
// About 10 ms at 48 kHz: short enough that a click follows the tap at once.
constexpr Uint16 DeviceFrames = 512;

struct OutputState {
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<AudioMixer> mixer;
    bool paused = false;
    bool muted = false;
    std::map<std::string, int64_t, std::less<>> playCounts;
    int64_t totalPlays = 0;
};

OutputState& State() {
    static OutputState state;
    return state;
}

void MixCallback(void* userdata, Uint8* stream, int length) {
    auto* state = static_cast<OutputState*>(userdata);
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * AudioMixer::Channels);
    if (state->mixer) {
        state->mixer->Mix(reinterpret_cast<float*>(stream), frames);
    } else {
        SDL_memset(stream, 0, static_cast<size_t>(length));
    }
}

// Without a sound card only a sound server (PulseAudio, PipeWire) can still play, perhaps on another machine. The
// drivers that go for the card itself would fail anyway, and ALSA and sndio fill the terminal with complaints
// before they do, so they are not tried then. The player's own SDL_AUDIODRIVER still wins over this.
void SkipDriversThatCannotPlay() {
#ifdef __EMSCRIPTEN__
    // A page plays through the browser's Web Audio, which has no card to look for.
    return;
#endif
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) {
        return;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "pulseaudio" || name == "pipewire") {
            drivers += (drivers.empty() ? "" : ",") + name;
        }
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

std::string SdlReason() {
    const char* reason = SDL_GetError();
    return reason != nullptr && reason[0] != '\0' ? reason : "no reason given";
}

}  // namespace

bool AudioOutput::OpenDevice(std::string& error) {
    OutputState& state = State();
    if (state.device != 0) {
        return true;
    }
    SkipDriversThatCannotPlay();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = "the sound system cannot start: " + SdlReason();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = DeviceFrequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::Channels;
    wanted.samples = DeviceFrames;
    wanted.callback = &MixCallback;
    wanted.userdata = &state;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from what we ask; SDL converts format and channels for us.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = "no sound device can be opened: " + SdlReason();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // A device opens paused, so its callback cannot run before the mixer for the rate it gave is in place.
    state.mixer = std::make_unique<AudioMixer>(obtained.freq);
    state.mixer->SetMuted(state.muted);
    state.device = device;
    SDL_PauseAudioDevice(state.device, state.paused ? 1 : 0);
    return true;
}

void AudioOutput::CloseDevice() {
    OutputState& state = State();
    if (state.device == 0) {
        return;
    }
    // Closing waits for a callback in progress, so the mixer can go after it.
    SDL_CloseAudioDevice(state.device);
    state.device = 0;
    state.mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::HasDevice() {
    return State().device != 0;
}

AudioMixer::VoiceId AudioOutput::Play(const std::shared_ptr<const AudioClip>& clip,
                                      const AudioMixer::VoiceSettings& settings) {
    if (!clip) {
        return 0;
    }
    OutputState& state = State();
    ++state.playCounts[clip->name];
    ++state.totalPlays;
    return state.mixer ? state.mixer->Start(clip, settings) : 0;
}

void AudioOutput::Stop(AudioMixer::VoiceId voice) {
    if (AudioMixer* mixer = State().mixer.get()) {
        mixer->Stop(voice);
    }
}

void AudioOutput::SetVolume(AudioMixer::VoiceId voice, float volume) {
    if (AudioMixer* mixer = State().mixer.get()) {
        mixer->SetVolume(voice, volume);
    }
}

bool AudioOutput::IsPlaying(AudioMixer::VoiceId voice) {
    const AudioMixer* mixer = State().mixer.get();
    return mixer != nullptr && voice != 0 && mixer->IsPlaying(voice);
}

void AudioOutput::SetPaused(bool paused) {
    OutputState& state = State();
    state.paused = paused;
    if (state.device != 0) {
        SDL_PauseAudioDevice(state.device, paused ? 1 : 0);
    }
}

bool AudioOutput::paused() {
    return State().paused;
}

void AudioOutput::SetMuted(bool muted) {
    OutputState& state = State();
    state.muted = muted;
    if (state.mixer) {
        state.mixer->SetMuted(muted);
    }
}

bool AudioOutput::muted() {
    return State().muted;
}

int64_t AudioOutput::PlayCount(std::string_view clipName) {
    const OutputState& state = State();
    const auto found = state.playCounts.find(clipName);
    return found != state.playCounts.end() ? found->second : 0;
}

int64_t AudioOutput::TotalPlayCount() {
    return State().totalPlays;
}

void AudioOutput::ResetPlayCounts() {
    OutputState& state = State();
    state.playCounts.clear();
    state.totalPlays = 0;
}

}  // namespace rw

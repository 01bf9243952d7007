/*
 * Remembers the ids of the voices it started through AudioOutput: one for its own clip, a list for
 * one-shots. Id 0 stands for no voice, and stopping it does nothing. Volume, pitch and loop are
 * copied when a voice starts, so changing the fields later does not alter what already sounds.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioOutput.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(AudioSource) {
    Field("clip", &AudioSource::clip);
    Field("volume", &AudioSource::volume);
    Field("pitch", &AudioSource::pitch);
    Field("loop", &AudioSource::loop);
    Field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::Play() {
    // Comes first, as the id is overwritten next and the old voice could no longer be stopped.
    AudioOutput::Stop(_voice);
    _voice = AudioOutput::Play(clip.shared(), {volume, pitch, loop});
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    // Forget the one-shots that have ended, so a source tapped all game long keeps a short list.
    std::erase_if(_oneShots, [](AudioMixer::VoiceId voice) { return !AudioOutput::IsPlaying(voice); });
    // 0 means nothing started, as in a headless run, and is not kept.
    if (const AudioMixer::VoiceId voice = AudioOutput::Play(oneShot.shared(), {volume * volumeScale, pitch, false})) {
        _oneShots.push_back(voice);
    }
}

void AudioSource::Stop() {
    AudioOutput::Stop(_voice);
    _voice = 0;
    for (const AudioMixer::VoiceId voice : _oneShots) {
        AudioOutput::Stop(voice);
    }
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    return AudioOutput::IsPlaying(_voice) ||
           std::any_of(_oneShots.begin(), _oneShots.end(), [](auto voice) { return AudioOutput::IsPlaying(voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Harmless after OnDisable, since Stop forgets its ids.
    Stop();
}

}  // namespace rw

#pragma once

#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace rw {

// A sound player on a scene object: one clip of its own (Play, which restarts it) and any number of one-shots
// laid over it (PlayOneShot). Sound goes through AudioOutput, so a headless run counts the plays and hears
// nothing. Sound runs on real time: a paused game (time scale 0) does not stop it, the app going to the background
// does. Disabling or destroying the source stops everything it plays.
class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    // 0..1.
    float volume = 1.0f;
    // Playback speed; 1 is the clip as recorded.
    float pitch = 1.0f;
    // The own clip starts again when it ends, until Stop.
    bool loop = false;
    // Plays the own clip every time the source is enabled.
    bool playOnAwake = true;

    // Starts the own clip from its beginning, cutting off the one still playing; nothing without a clip.
    void Play();
    // Plays the clip once over whatever plays, at volume * volumeScale; it never loops and Stop ends it too.
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    // The own clip or a one-shot is still sounding. Always false in a headless run, which has no device.
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioMixer::VoiceId _voice = 0;
    std::vector<AudioMixer::VoiceId> _oneShots;
};

}  // namespace rw

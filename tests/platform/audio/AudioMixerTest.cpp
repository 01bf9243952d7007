/*
 * Checks the mixer sample by sample: tests start voices on tiny hand-made clips, mix a few frames
 * and compare the buffer with values worked out by hand. Most clips run at OutputRate, so one clip
 * frame gives one output frame and a voice's position can be counted off directly. Mixing moves
 * the voices forward, so the order of Start, Mix and IsPlaying within a test matters. The case
 * tables that start voices call StopAll first, because their cases share the fixture's one mixer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace rw {
namespace {

// Clips at half and at twice this rate step by exactly 0.5 and 2 clip frames per output frame.
constexpr int32_t OutputRate = 8000;

// Samples are interleaved by channel. Nothing is checked here, so tests can also build clips that
// the mixer must refuse.
std::shared_ptr<const AudioClip> MakeClip(int32_t frequency, int32_t channels, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Test";
    clip->frequency = frequency;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

class AudioMixerTest : public ::testing::Test {
protected:
    // One buffer of `frames` stereo frames, filled with rubbish first so a mix that skips a sample shows.
    std::vector<float> Mix(size_t frames) {
        // 7 lies outside the -1 to 1 range that mixed samples are clamped to, so an unwritten
        // sample can't pass for a mixed one.
        std::vector<float> out(frames * AudioMixer::Channels, 7.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }
    // The left side of a mixed buffer (tests whose clips are mono, so both sides match).
    std::vector<float> MixLeft(size_t frames) {
        const std::vector<float> out = Mix(frames);
        std::vector<float> left;
        for (size_t i = 0; i < frames; ++i) {
            // A non-fatal check, since gtest's fatal ones only compile in functions that return
            // void.
            EXPECT_FLOAT_EQ(out[i * 2], out[i * 2 + 1]) << "frame " << i;
            left.push_back(out[i * 2]);
        }
        return left;
    }

    AudioMixer mixer{OutputRate};
};

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
    // Stops before the loop can index past the end of a shorter list. It leaves only this
    // function; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "sample " << i;
    }
}

TEST(AudioMixerRateTest, ARateOfZeroOrLessIsTakenAs48000) {
    EXPECT_EQ(AudioMixer(0).frequency(), 48000);
    EXPECT_EQ(AudioMixer(-22050).frequency(), 48000);
    EXPECT_EQ(AudioMixer(22050).frequency(), 22050);
}

TEST_F(AudioMixerTest, ClipsOfAnyChannelCountComeOutAsStereo) {
    struct Case {
        const char* what;
        int32_t channels;
        std::vector<float> samples;
        std::vector<float> stereo;
    };
    const Case cases[] = {
        {"mono on both sides", 1, {0.1f, -0.2f}, {0.1f, 0.1f, -0.2f, -0.2f}},
        {"stereo as it is", 2, {0.1f, -0.2f, 0.3f, 0.4f}, {0.1f, -0.2f, 0.3f, 0.4f}},
        {"the first two of three", 3, {0.1f, -0.2f, 0.9f, 0.3f, 0.4f, 0.9f}, {0.1f, -0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer.StopAll();
        // Start returns 0 when no voice was started. The empty braces take the default settings,
        // under which a clip plays once, at full volume and normal pitch.
        ASSERT_NE(mixer.Start(MakeClip(OutputRate, c.channels, c.samples), {}), 0u);
        ExpectSamples(Mix(2), c.stereo);
    }
}

TEST_F(AudioMixerTest, AVoiceThatPlaysToItsEndStopsWithinTheBuffer) {
    const AudioMixer::VoiceId voice = mixer.Start(MakeClip(OutputRate, 1, {0.1f, 0.2f, 0.3f, 0.4f}), {});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    ExpectSamples(MixLeft(3), {0.1f, 0.2f, 0.3f});
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // The last frame, then silence: the voice is gone after the buffer it ended in.
    ExpectSamples(MixLeft(3), {0.4f, 0.0f, 0.0f});
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioMixerTest, AVoiceEndingOnTheBuffersLastFrameIsNoLongerPlaying) {
    const AudioMixer::VoiceId voice = mixer.Start(MakeClip(OutputRate, 1, {0.5f, 0.5f}), {});
    // Two clip frames fill the two-frame buffer exactly, so the voice has to end in this Mix and
    // not wait for a later one that finds nothing left.
    ExpectSamples(MixLeft(2), {0.5f, 0.5f});
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// Clip {1, 0.5} at half the output rate: every other output frame falls between two clip frames.
TEST_F(AudioMixerTest, ResamplingInterpolatesAndALoopCrossesItsSeamIntoTheFirstFrame) {
    struct Case {
        const char* what;
        bool loop;
        std::vector<float> left;
        bool playingAfter;
    };
    // The voice moves half a clip frame per output frame: 0, 0.5, 1, 1.5, 2. At 1.5 the unlooped
    // clip blends its last sample, 0.5, with silence and gives 0.25. The looped one blends it with
    // the first sample, 1, and gives 0.75, then starts over at 1.
    const Case cases[] = {
        {"to the end, fading into silence", false, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}, false},
        {"looped", true, {1.0f, 0.75f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer.StopAll();
        const AudioMixer::VoiceId voice = mixer.Start(MakeClip(OutputRate / 2, 1, {1.0f, 0.5f}), {1.0f, 1.0f, c.loop});
        ExpectSamples(MixLeft(7), c.left);
        EXPECT_EQ(mixer.IsPlaying(voice), c.playingAfter);
    }
}

TEST_F(AudioMixerTest, ALoopingVoicePlaysUntilStopped) {
    const AudioMixer::VoiceId voice = mixer.Start(MakeClip(OutputRate, 1, {0.25f, 0.5f, 0.75f}), {1.0f, 1.0f, true});
    ExpectSamples(MixLeft(4), {0.25f, 0.5f, 0.75f, 0.25f});
    // These 3200 frames take the three-frame clip round more than a thousand times. As 64 is not a
    // multiple of 3, the seam falls at different places in the buffers.
    for (int buffer = 0; buffer < 50; ++buffer) {
        Mix(64);
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    ExpectSamples(MixLeft(2), {0.0f, 0.0f});
}

// The player's sound switch: a muted mixer writes silence while its voices play on, so a looping sound comes back
// where it would have been.
TEST_F(AudioMixerTest, AMutedMixerIsSilentWhileItsVoicesPlayOn) {
    const AudioMixer::VoiceId voice = mixer.Start(MakeClip(OutputRate, 1, {0.25f, 0.5f, 0.75f}), {1.0f, 1.0f, true});
    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.muted());
    ExpectSamples(MixLeft(4), {0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetMuted(false);
    // Four muted frames took the three-frame loop once round and one frame on, so the second
    // sample, 0.5, comes next. A voice paused by muting would give 0.25 here.
    ExpectSamples(MixLeft(2), {0.5f, 0.75f});
}

// A clip of steady level lasts clip frames / (clip rate / output rate * pitch) output frames.
TEST_F(AudioMixerTest, AVoiceAdvancesByTheRateRatioTimesThePitch) {
    struct Case {
        const char* what;
        int32_t clipRate;
        float pitch;
        double outputFrames;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pitch is held between MinPitch and MaxPitch, so zero and negative values still move a voice
    // forward to its end, and NaN counts as 1. At half the rate and pitch 2 the step is 0.5 * 2 =
    // 1, so the 16 clip frames last 16 output frames.
    const Case cases[] = {
        {"same rate", OutputRate, 1.0f, 16.0},
        {"half the rate", OutputRate / 2, 1.0f, 32.0},
        {"twice the rate", OutputRate * 2, 1.0f, 8.0},
        {"pitch up an octave", OutputRate, 2.0f, 8.0},
        {"half the rate, pitch up an octave", OutputRate / 2, 2.0f, 16.0},
        {"pitch down", OutputRate, 0.25f, 64.0},
        {"pitch beyond the top", OutputRate, 100.0f, 16.0 / AudioMixer::MaxPitch},
        {"pitch of zero", OutputRate, 0.0f, 16.0 / AudioMixer::MinPitch},
        {"negative pitch", OutputRate, -1.0f, 16.0 / AudioMixer::MinPitch},
        {"pitch NaN", OutputRate, nan, 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer.StopAll();
        const AudioMixer::VoiceId voice =
            mixer.Start(MakeClip(c.clipRate, 1, std::vector<float>(16, 0.5f)), {1.0f, c.pitch, false});
        ASSERT_NE(voice, 0u);
        // Must outlast the slowest case, 16 / MinPitch frames, or the voice would still be playing
        // at the check below.
        const std::vector<float> left = MixLeft(2000);
        EXPECT_FALSE(mixer.IsPlaying(voice));
        // The clip holds a steady 0.5, so frames above zero are those in which the voice sounds.
        // They come in whole numbers while the expected length may not, hence the tolerance of one
        // frame.
        const auto sounding = std::count_if(left.begin(), left.end(), [](float sample) { return sample > 0.0f; });
        EXPECT_NEAR(static_cast<double>(sounding), c.outputFrames, 1.0);
    }
}

TEST_F(AudioMixerTest, VolumeScalesAVoiceAndIsClampedToZeroToOne) {
    struct Case {
        const char* what;
        float volume;
        float heard;
    };
    // The clip's level is 0.5, so a volume of 3, taken as 1, is heard as 0.5. NaN is taken as 0,
    // which keeps it out of the mixed sum.
    const Case cases[] = {
        {"half", 0.5f, 0.25f},
        {"above one", 3.0f, 0.5f},
        {"below zero", -1.0f, 0.0f},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer.StopAll();
        mixer.Start(MakeClip(OutputRate, 1, std::vector<float>(4, 0.5f)), {c.volume, 1.0f, false});
        ExpectSamples(MixLeft(1), {c.heard});

        // The same values set on a voice that is already playing.
        mixer.StopAll();
        const AudioMixer::VoiceId voice = mixer.Start(MakeClip(OutputRate, 1, std::vector<float>(4, 0.5f)), {});
        ExpectSamples(MixLeft(1), {0.5f});
        // The new volume holds in full from the next Mix on, with no ramp from the old one.
        mixer.SetVolume(voice, c.volume);
        ExpectSamples(MixLeft(1), {c.heard});
    }
}

TEST_F(AudioMixerTest, VoicesAddUpAndTheSumIsClampedToFullScale) {
    mixer.Start(MakeClip(OutputRate, 2, {0.25f, -0.25f, 0.75f, -0.75f}), {});
    mixer.Start(MakeClip(OutputRate, 2, {0.5f, -0.5f, 0.75f, -0.75f}), {});
    // The first frame adds up to 0.25 + 0.5 = 0.75 and stays as it is. The second reaches 1.5 and
    // -1.5 and is cut to 1 and -1.
    ExpectSamples(Mix(2), {0.75f, -0.75f, 1.0f, -1.0f});
}

TEST_F(AudioMixerTest, StopEndsOneVoiceAndStopAllEndsEvery) {
    // The three levels differ so that each mix of voices has its own sum: with high stopped, 0.125
    // + 0.5 = 0.625 remains.
    const AudioMixer::VoiceId low = mixer.Start(MakeClip(OutputRate, 1, std::vector<float>(100, 0.125f)), {});
    const AudioMixer::VoiceId high = mixer.Start(MakeClip(OutputRate, 1, std::vector<float>(100, 0.25f)), {});
    const AudioMixer::VoiceId looped =
        mixer.Start(MakeClip(OutputRate, 1, std::vector<float>(100, 0.5f)), {1.0f, 1.0f, true});
    EXPECT_NE(low, high);
    EXPECT_NE(high, looped);
    EXPECT_EQ(mixer.playingCount(), 3u);

    mixer.Stop(high);
    EXPECT_FALSE(mixer.IsPlaying(high));
    EXPECT_TRUE(mixer.IsPlaying(low));
    ExpectSamples(MixLeft(1), {0.625f});
    // Stopping a voice that has already ended, or an id that matches no voice, changes nothing.
    mixer.Stop(high);
    mixer.Stop(12345);
    EXPECT_EQ(mixer.playingCount(), 2u);

    mixer.StopAll();
    EXPECT_EQ(mixer.playingCount(), 0u);
    EXPECT_FALSE(mixer.IsPlaying(low));
    EXPECT_FALSE(mixer.IsPlaying(looped));
    ExpectSamples(MixLeft(2), {0.0f, 0.0f});

    // Ids are never handed out twice, so a stale id cannot stop a newer voice.
    const AudioMixer::VoiceId next = mixer.Start(MakeClip(OutputRate, 1, {0.5f}), {});
    EXPECT_NE(next, low);
    EXPECT_NE(next, high);
    EXPECT_NE(next, looped);
}

TEST_F(AudioMixerTest, AMissingOrEmptyClipStartsNothing) {
    struct Case {
        const char* what;
        std::shared_ptr<const AudioClip> clip;
    };
    // A clip needs at least one whole frame: a single sample in a stereo clip makes none, so it is
    // refused like an empty one.
    const Case cases[] = {
        {"missing", nullptr},
        {"no samples", MakeClip(OutputRate, 1, {})},
        {"fewer samples than channels", MakeClip(OutputRate, 2, {0.5f})},
        {"no channels", MakeClip(OutputRate, 0, {0.5f, 0.5f})},
        {"no rate", MakeClip(0, 1, {0.5f, 0.5f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mixer.Start(c.clip, {}), 0u);
        EXPECT_EQ(mixer.playingCount(), 0u);
    }
    // A caller may keep the 0 of a failed Start and ask about it later, so 0 must never count as a
    // playing voice.
    EXPECT_FALSE(mixer.IsPlaying(0));
    ExpectSamples(MixLeft(1), {0.0f});
}

}  // namespace
}  // namespace rw

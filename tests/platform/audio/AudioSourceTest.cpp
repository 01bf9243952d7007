/*
 * Checks which plays an AudioSource reports to AudioOutput, which counts them by clip name and in
 * total. Sources are set up on inactive objects, and activating the object is what sets off
 * play-on-awake. The counts are global, so the engine's globals are reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/support/EngineGlobals.h"

namespace rw {
namespace {

// Plays are counted by name, so separate clips with the same name share one count, as the two
// Clicks below do.
std::shared_ptr<const AudioClip> NamedClip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frequency = 22050;
    clip->channels = 1;
    clip->samples = {0.5f, -0.5f};
    return clip;
}

// Without a device a source only gets its plays counted, which is what scenarios and the autoplayer check.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetEngineGlobals();
        // A fatal failure in SetUp skips the test body, so with a device present the tests stop
        // here.
        ASSERT_FALSE(AudioOutput::HasDevice()) << "these tests run without a sound device";
    }
    void TearDown() override { test::ResetEngineGlobals(); }

    // A source made on an inactive object, so its clip is in place before it is first enabled.
    AudioSource* MakeSource(bool playOnAwake, std::shared_ptr<const AudioClip> clip) {
        SceneObject* object = scene.CreateObject("Speaker");
        object->SetActive(false);
        AudioSource* source = object->AddComponent<AudioSource>();
        source->playOnAwake = playOnAwake;
        source->clip = AssetRef<AudioClip>(std::move(clip));
        return source;
    }

    Scene scene;
};

TEST_F(AudioSourceTest, EveryEnablingPlaysTheOwnClipWhenItPlaysOnAwake) {
    AudioSource* awake = MakeSource(true, NamedClip("Engine"));
    AudioSource* quiet = MakeSource(false, NamedClip("Horn"));
    AudioSource* empty = MakeSource(true, nullptr);
    for (AudioSource* source : {awake, quiet, empty}) {
        source->gameObject().SetActive(true);
    }
    // Only awake has both the flag and a clip; empty has the flag alone and adds nothing to the
    // total.
    EXPECT_EQ(AudioOutput::PlayCount("Engine"), 1);
    EXPECT_EQ(AudioOutput::PlayCount("Horn"), 0);
    EXPECT_EQ(AudioOutput::TotalPlayCount(), 1);

    awake->gameObject().SetActive(false);
    // Not just the first activation plays the clip: each further one adds a play.
    awake->gameObject().SetActive(true);
    EXPECT_EQ(AudioOutput::PlayCount("Engine"), 2);
}

TEST_F(AudioSourceTest, PlayAndOneShotsAreCountedUnderTheirClipsNames) {
    AudioSource* source = MakeSource(false, NamedClip("Engine"));
    source->gameObject().SetActive(true);
    source->Play();
    source->PlayOneShot(AssetRef<AudioClip>(NamedClip("Click")), 0.5f);
    source->PlayOneShot(AssetRef<AudioClip>(NamedClip("Click")));
    // A one-shot without a clip is not counted, so the total is one Engine and two Clicks.
    source->PlayOneShot(AssetRef<AudioClip>());
    EXPECT_EQ(AudioOutput::PlayCount("Engine"), 1);
    EXPECT_EQ(AudioOutput::PlayCount("Click"), 2);
    EXPECT_EQ(AudioOutput::TotalPlayCount(), 3);
    // Nothing sounds without a device, however much was played.
    EXPECT_FALSE(source->isPlaying());
    // Stopping takes back no count.
    source->Stop();
    EXPECT_EQ(AudioOutput::TotalPlayCount(), 3);
}

TEST_F(AudioSourceTest, PlayWithoutAClipCountsNothing) {
    AudioSource* source = MakeSource(false, nullptr);
    source->gameObject().SetActive(true);
    source->Play();
    EXPECT_EQ(AudioOutput::TotalPlayCount(), 0);
}

}  // namespace
}  // namespace rw

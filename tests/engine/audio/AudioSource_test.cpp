/*
 * Checks when an audio source plays, how long, and what it tells the audio backend. A recorder
 * stands in for real output and keeps the play, stop and refresh calls, while a headless engine
 * advances time one frame at a time. Play, Stop and mute act at once, but reaching the clip's end
 * and following the mixer group's volume happen in the source's update, so those need a frame to
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioSource;

// Each test gets a fresh recorder and engine, so events from one test do not show up in another.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* NewSource() {
        return runner.engine().CreateObject("speaker")->AddComponent<AudioSource>();
    }
    // Frames run until the source stops, up to `limit`; limit + 1 when it never does.
    int FramesUntilStopped(const AudioSource& source, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            runner.Step();
            if (!source.isPlaying()) {
                return frame;
            }
        }
        return limit + 1;
    }

    // Declared before the engine, so it exists before the first source and is destroyed after the
    // last one.
    engine::ScopedAudioRecorder recorder;
    engine::HeadlessRunner runner;
};

// Frames are length / pitch * 60, rounded up: 0.51 s is 30.6 frames, so 31, and at pitch 2 it is
// 15.3, so 16. At pitch 0 the position never advances and the sound never ends.
TEST_F(AudioSourceTest, PlaysForTheClipsLengthAtItsPitchUnlessLooping) {
    struct Case {
        float length, pitch;
        bool loop;
        int frames;  // frames of 1/60 s until it stops
    };
    // Lengths sit between frames, so no case hangs on rounding of the frame time.
    const Case cases[] = {
        {0.51f, 1.0f, false, 31},  {0.51f, 2.0f, false, 16},
        {0.01f, 1.0f, false, 1},   {0.51f, 1.0f, true, 301},  // still going after 300 frames
        {0.51f, 0.0f, false, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.length << " s, pitch " << c.pitch << (c.loop ? ", looping" : ""));
        AudioSource* source = NewSource();
        source->SetClip(AudioClip::Create("tone", c.length));
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->Play();
        EXPECT_EQ(FramesUntilStopped(*source, 300), c.frames);
        EXPECT_GE(source->time(), 0.0f);
        // A looping sound runs for 5 s here against a length of 0.51 s, so its position must wrap
        // round to stay below the length.
        EXPECT_LT(source->time(), c.length);
        // Sources from earlier cases stay in the engine, and a looping one would otherwise go on
        // playing through the later cases.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, TheBackendHearsStartsStopsAndVolumeChanges) {
    engine::AudioMixer mixer("Main");
    AudioSource* source = NewSource();
    source->SetOutputAudioMixerGroup(mixer.FindMatchingGroups("Master").front());
    source->SetClip(AudioClip::Create("click", 0.1f));
    source->SetVolume(0.8f);
    source->Play();
    source->Play();  // restarting stops the sound first
    mixer.FindMatchingGroups("Master").front()->SetVolume(0.5f);
    runner.Step();  // the group's change reaches the backend in the source's update
    source->SetMute(true);
    source->SetMute(true);  // no change, nothing to tell
    runner.Step(10);        // ends on its own

    struct Expected {
        AudioEvent::Kind kind;
        float volume;
    };
    // The volume told is the source's times the group's: 0.8 * 0.5 = 0.4, and 0 once muted. The
    // 0.1 s clip lasts 6 frames, so the 11 frames run are enough for the closing stop.
    const std::vector<Expected> expected = {
        {AudioEvent::Kind::Play, 0.8f},    {AudioEvent::Kind::Stop, 0.8f},
        {AudioEvent::Kind::Play, 0.8f},    {AudioEvent::Kind::Refresh, 0.4f},
        {AudioEvent::Kind::Refresh, 0.0f}, {AudioEvent::Kind::Stop, 0.0f},
    };
    // Stops the test when the counts differ, as the loop indexes both lists by the same position.
    ASSERT_EQ(recorder->events().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder->events()[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(recorder->events()[i].volume, expected[i].volume);
        EXPECT_EQ(recorder->events()[i].clip, "click");
        EXPECT_EQ(recorder->events()[i].source, source);
    }
}

// Three reasons for silence: no clip, a clip whose file was not found, and a disabled component.
// Play must then do nothing, without even a start followed by a stop.
TEST_F(AudioSourceTest, NothingPlaysWithoutASoundOrWhileSwitchedOff) {
    AudioSource* noClip = NewSource();
    noClip->Play();
    AudioSource* silent = NewSource();
    silent->SetClip(AudioClip::Load("Sounds/no-such-sound"));
    silent->Play();
    AudioSource* off = NewSource();
    off->SetClip(AudioClip::Create("tone", 1.0f));
    off->SetEnabled(false);
    off->Play();
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_FALSE(off->isPlaying());
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(AudioSourceTest, SwitchingOffOrChangingTheClipStopsIt) {
    AudioSource* source = NewSource();
    source->SetClip(AudioClip::Create("tone", 5.0f));
    source->Play();
    runner.Step(3);
    source->gameObject().SetActive(false);
    // The clip lasts 5 s and only 3 frames have run, so it is the switching off that stopped it.
    // It also returns the position to the start.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->gameObject().SetActive(true);
    source->Play();
    // The new clip does not take over the playing: the sound stops and waits for another start.
    source->SetClip(AudioClip::Create("other", 5.0f));
    EXPECT_FALSE(source->isPlaying());

    // Play on awake acts when the object is switched on again, not just the first time, so no Play
    // call is needed here.
    source->SetPlayOnAwake(true);
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Two tones from the two Play calls, so switching the object on did not start one before play
    // on awake was set.
    EXPECT_EQ(recorder->PlayedClips(), (std::vector<std::string>{"tone", "tone", "other"}));
}

TEST_F(AudioSourceTest, TheRecordKeepsOnlyTheLatestCalls) {
    AudioSource* source = NewSource();
    source->SetClip(AudioClip::Create("tick", 1.0f));
    for (size_t i = 0; i < engine::NullAudioBackend::kMaxEvents; ++i) {
        source->Play();  // a stop and a play each time after the first
    }
    // n calls to Play make 2n - 1 events, more than the record holds. The oldest are dropped, and
    // the last play is still there.
    EXPECT_EQ(recorder->events().size(), engine::NullAudioBackend::kMaxEvents);
    EXPECT_EQ(recorder->events().back().kind, AudioEvent::Kind::Play);
}

}  // namespace

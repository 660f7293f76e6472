/*
 * Drives a SoundManager through a headless runner and checks which channel gets a clip, what is
 * dropped and how music volume moves over time. Sounds go to normal channels, which are picked by
 * idleness and priority, or to a reserved channel named by index; music alternates between two
 * channels and crossfades. The audio recorder lists the clips that started, while the channels
 * themselves show what is still playing. Time passes only through runner steps, counted here at 60
 * frames a second, so durations in seconds turn into frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Sounds.h"
#include "tests/app/TempResources.h"

namespace {

using engine::AudioClip;
using engine::AudioClipHandle;
using Names = std::vector<std::string>;

// Makes a fresh manager for each test and replaces its sound and music switches with ones that
// read soundOn and musicOn, so a test can flip a setting midway by assigning the flag. The
// recorder is declared before the runner and therefore outlives the engine that plays into it.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        sound = SoundManager::CreateObject(engine())->GetComponent<SoundManager>();
        sound->switches = {[this] { return soundOn; }, [this] { return musicOn; }};
    }

    engine::Engine& engine() { return runner.engine(); }
    // The default of ten seconds is 600 frames, so a clip stays busy throughout a channel case
    // unless a shorter length is given.
    static AudioClipHandle Clip(const std::string& name, float seconds = 10.0f) {
        return AudioClip::Create(name, seconds);
    }
    // The name of the clip each normal channel plays, "" where it is idle.
    Names NormalChannels() const {
        Names names;
        for (const SoundChannel& channel : sound->normalChannels) {
            names.push_back(channel.IsPlaying() ? channel.audioSource->clip()->name() : "");
        }
        return names;
    }
    float MusicVolume(int channel) const {
        return sound->musicChannels[static_cast<size_t>(channel)].audioSource->volume();
    }
    bool MusicPlaying(int channel) const {
        return sound->musicChannels[static_cast<size_t>(channel)].audioSource->isPlaying();
    }

    testing_support::TempResources resources;  // no sound files at all
    engine::ScopedAudioRecorder recorder;
    engine::HeadlessRunner runner;
    SoundManager* sound = nullptr;
    bool soundOn = true;
    bool musicOn = true;
};

TEST_F(SoundManagerTest, OneManagerLivesAcrossScenesWithItsChannels) {
    engine().scenes().Register("Other", [](engine::Engine&) {});
    // The fixture has already made one manager; this second one must remove itself, leaving a
    // single root object.
    SoundManager::CreateObject(engine());
    runner.Step();
    EXPECT_EQ(SoundManager::instance(), sound);
    EXPECT_EQ(engine().RootObjects().size(), 1u);

    engine().scenes().LoadScene("Other");
    runner.Step();
    ASSERT_EQ(SoundManager::instance(), sound);
    EXPECT_EQ(sound->normalChannels.size(), 24u);
    EXPECT_EQ(sound->reservedChannels.size(), 4u);
    EXPECT_EQ(sound->musicChannels.size(), 2u);
    // 24 normal, 4 reserved and 2 music channels, each with its own audio source: 30 in all.
    EXPECT_EQ(sound->gameObject().GetComponents<engine::AudioSource>().size(), 30u);
}

// The interface's windows open with the window sound and its buttons click with the
// interface click, both ordinary effects on the first idle channel.
TEST_F(SoundManagerTest, TheInterfaceSoundsAreTheWindowAndClickSlots) {
    sound->windowApear = Clip("windowApear");
    sound->uiButton = Clip("uiButton");
    engine::ui::Sounds::PlayWindowOpen();
    runner.Step();
    engine::ui::Sounds::PlayButtonClick();
    Names expected(SoundManager::kNormalChannels, "");
    expected[0] = "windowApear";
    expected[1] = "uiButton";
    EXPECT_EQ(NormalChannels(), expected);
    EXPECT_FALSE(sound->normalChannels[0].priority);
    EXPECT_FALSE(sound->normalChannels[1].priority);
}

// An idle channel is taken first, whatever the priority. When all are busy, an ordinary sound is
// dropped, and a priority sound replaces the ordinary one that started earliest, with ties going
// to the lowest index. Priority sounds are not replaced, so if all 24 channels hold them the new
// one is dropped too.
TEST_F(SoundManagerTest, ABusyChannelGoesOnlyToAPrioritySoundOverTheOldestOrdinaryOne) {
    struct Busy {
        int frame;  // when it starts
        float seconds;
        bool priority;
    };
    struct Case {
        const char* name;
        std::vector<Busy> busy;  // played in order, each on the first idle channel
        bool priority;           // of the new sound
        int channel;             // that plays it; -1 when it is dropped
    };
    std::vector<Busy> ordinary(24, {0, 10.0f, false});
    std::vector<Busy> allPriority(24, {0, 10.0f, true});
    std::vector<Busy> firstFivePriority = ordinary;
    for (int i = 0; i < 5; ++i) {
        firstFivePriority[static_cast<size_t>(i)].priority = true;
    }
    // Channel 0 plays a short sound first and then one that starts last, so the oldest
    // ordinary sound is on channel 1.
    std::vector<Busy> reused = {{0, 0.05f, false}};
    // Channel 0's sound lasts 0.05 s, about 3 frames, so it still plays at frame 1 and these 23
    // land on channels 1 to 23. By frame 10 channel 0 is idle again and takes the last sound,
    // which makes channel 1 the oldest.
    reused.insert(reused.end(), 23, {1, 10.0f, false});
    reused.push_back({10, 10.0f, false});
    const Case cases[] = {
        {"ordinary sound, all busy", ordinary, false, -1},
        {"priority sound, equal starts", ordinary, true, 0},
        {"priority sound, first five priority", firstFivePriority, true, 5},
        {"priority sound, oldest not first", reused, true, 1},
        {"priority sound, all priority", allPriority, true, -1},
        {"ordinary sound, a channel idle", {{0, 10.0f, false}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by the cases, so the channels are emptied first; a leftover sound
        // would shift the first idle index.
        for (SoundChannel& channel : sound->normalChannels) {
            channel.Stop();
        }
        int frame = 0;
        for (const Busy& busy : c.busy) {
            for (; frame < busy.frame; ++frame) {
                runner.Step();
            }
            sound->PlaySound(Clip("busy", busy.seconds), busy.priority);
        }
        // Gives the new sound a later start than those already playing. The names are read after
        // the step, so they show what is busy at the moment of the call.
        runner.Step();
        const Names before = NormalChannels();
        recorder->Clear();

        sound->PlaySound(Clip("new"), c.priority);
        Names expected = before;
        if (c.channel >= 0) {
            expected[static_cast<size_t>(c.channel)] = "new";
            EXPECT_EQ(sound->normalChannels[static_cast<size_t>(c.channel)].Priority(), c.priority);
        }
        EXPECT_EQ(NormalChannels(), expected);
        EXPECT_EQ(recorder->PlayedClips(), c.channel >= 0 ? Names{"new"} : Names{});
    }
}

TEST_F(SoundManagerTest, ALockedClipSoundsOnceAFrame) {
    const AudioClipHandle ice = Clip("ice");
    const AudioClipHandle cage = Clip("cage");
    // Only the first ice gets through, as it is locked right after playing; the other four are
    // dropped while all five cages play. The reserved channel then plays ice despite the lock,
    // which makes seven clips.
    for (int i = 0; i < 5; ++i) {
        sound->PlaySound(ice, false);
        sound->LockSoundForThisFrame(ice);
        sound->PlaySound(cage, false);  // not locked: every one plays
    }
    sound->PlaySoundOnReservedChannel(ice, 2, false);  // locks are for normal channels only
    EXPECT_EQ(recorder->PlayedClips(),
              (Names{"ice", "cage", "cage", "cage", "cage", "cage", "ice"}));
    // Locking the same clip five times leaves one entry, not five.
    EXPECT_EQ(sound->lockedClips.size(), 1u);

    recorder->Clear();
    // The next frame drops the lock, and with no new lock both plays of the clip are heard.
    runner.Step();
    sound->PlaySound(ice, false);
    sound->PlaySound(ice, false);
    EXPECT_EQ(recorder->PlayedClips(), (Names{"ice", "ice"}));
}

// A busy reserved channel keeps its sound unless breakChannel is set, and an index outside 0 to 3
// is ignored. A refused sound is dropped, not moved to a normal channel.
TEST_F(SoundManagerTest, AReservedChannelIsCutOffOnlyWhenAsked) {
    struct Case {
        const char* name;
        int channel;
        bool busyBefore;
        bool breakChannel;
        bool plays;
    };
    const Case cases[] = {
        {"idle", 0, false, false, true},
        {"busy, kept", 1, true, false, false},
        {"busy, cut off", 1, true, true, true},
        {"last channel", 3, true, true, true},
        {"below the channels", -1, false, true, false},
        {"past the channels", 4, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (SoundChannel& channel : sound->reservedChannels) {
            channel.Stop();
        }
        if (c.busyBefore) {
            sound->PlaySoundOnReservedChannel(Clip("old"), c.channel, true);
        }
        recorder->Clear();
        sound->PlaySoundOnReservedChannel(Clip("new"), c.channel, c.breakChannel);
        EXPECT_EQ(recorder->PlayedClips(), c.plays ? Names{"new"} : Names{});
        // The out-of-range cases must skip this check, since -1 cast to size_t would index far
        // past the array.
        if (c.channel >= 0 && c.channel < 4) {
            EXPECT_EQ(
                sound->reservedChannels[static_cast<size_t>(c.channel)].audioSource->clip()->name(),
                c.plays ? "new" : "old");
        }
        EXPECT_EQ(NormalChannels(), Names(24, ""));
    }
}

TEST_F(SoundManagerTest, SoundSwitchedOffStartsNothingAndLetsPlayingSoundsFinish) {
    sound->PlaySound(Clip("before", 0.5f), false);
    soundOn = false;
    // Neither priority nor breakChannel gets round the switch.
    sound->PlaySound(Clip("effect"), true);
    sound->PlaySoundOnReservedChannel(Clip("match"), 0, true);
    EXPECT_EQ(recorder->PlayedClips(), Names{"before"});
    EXPECT_TRUE(sound->normalChannels[0].IsPlaying());
    // 40 frames are about 0.67 s, enough for the half-second clip to end by itself.
    runner.Step(40);
    EXPECT_FALSE(sound->normalChannels[0].IsPlaying());

    soundOn = true;
    sound->PlaySound(Clip("effect"), false);
    EXPECT_EQ(recorder->PlayedClips(), (Names{"before", "effect"}));
}

// Loading still gives the slots clips with their paths when no file exists, but playing one starts
// nothing, and neither does a null clip. The caption array counts from 0 and its files from 1, so
// index 2 is caption3.
TEST_F(SoundManagerTest, MissingSoundFilesPlayNothing) {
    sound->LoadPackagedClips();
    EXPECT_EQ(sound->match->path(), "Sounds/match");
    EXPECT_EQ(sound->caption[2]->path(), "Sounds/caption3");
    EXPECT_EQ(sound->level2.clip->path(), "Sounds/Music/level2");
    sound->PlaySound(sound->match, true);
    sound->PlaySound(nullptr, true);
    sound->PlaySoundOnReservedChannel(sound->chipDrop, 1, true);
    sound->PlayMusic(sound->map);
    runner.Step();
    EXPECT_TRUE(recorder->events().empty());
    // Refused music does not switch channels; a successful first PlayMusic would have moved this
    // to 1.
    EXPECT_EQ(sound->actMusicChannel, 0);
}

TEST_F(SoundManagerTest, NewMusicFadesInWhileTheOldFadesOutInAThirdOfASecond) {
    sound->PlayMusic({Clip("map", 60.0f), 1.0f});
    // 30 frames are half a second, longer than the fade, so the map music is at full volume before
    // the crossfade starts.
    runner.Step(30);
    ASSERT_EQ(sound->actMusicChannel, 1);
    EXPECT_FLOAT_EQ(MusicVolume(1), 1.0f);

    const Music level{Clip("level1", 60.0f), 0.5f};
    sound->PlayMusic(level);
    EXPECT_EQ(sound->actMusicChannel, 0);
    EXPECT_EQ(MusicVolume(0), 0.0f);
    float oldVolume = MusicVolume(1);
    float newVolume = 0.0f;
    int frames = 0;
    // The old channel stops once its fade is done, which ends the loop; the limit of 60 keeps a
    // fade that never finishes from hanging the test.
    while (MusicPlaying(1) && frames < 60) {
        runner.Step();
        ++frames;
        EXPECT_LE(MusicVolume(1), oldVolume);
        EXPECT_GE(MusicVolume(0), newVolume);
        oldVolume = MusicVolume(1);
        newVolume = MusicVolume(0);
        if (frames == 11) {  // half way: each about half its own volume
            EXPECT_NEAR(oldVolume, 0.5f, 0.06f);
            EXPECT_NEAR(newVolume, 0.25f, 0.03f);
        }
    }
    // A third of a second is 20 frames, with two more allowed for where the fade starts and ends
    // within a frame.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 22);
    runner.Step();
    EXPECT_FLOAT_EQ(MusicVolume(0), 0.5f);
    EXPECT_TRUE(MusicPlaying(0));
    EXPECT_EQ(recorder->PlayedClips(), (Names{"map", "level1"}));

    // The music that plays starts again on the other channel.
    sound->PlayMusic(level);
    EXPECT_EQ(sound->actMusicChannel, 1);
    EXPECT_EQ(sound->musicChannels[1].audioSource->clip(), level.clip);
    EXPECT_EQ(sound->musicChannels[1].audioSource->time(), 0.0f);
    EXPECT_EQ(sound->musicChannels[0].volumeDPer, 0.0f);
    sound->StopMusic();
    runner.Step(25);
    EXPECT_FALSE(MusicPlaying(0));
    EXPECT_FALSE(MusicPlaying(1));
}

TEST_F(SoundManagerTest, AMutedJingleSilencesTheMusicAtOnceThenFadesItBackIn) {
    // Each pass plays the music again and so lands on the other channel, which is why the volume
    // is read through actMusicChannel rather than a fixed index.
    for (const double seconds : {2.25, 2.5, 3.5}) {
        SCOPED_TRACE(seconds);
        sound->PlayMusic({Clip("map", 600.0f), 1.0f});
        runner.Step(30);
        sound->MuteActMusicForSeconds(seconds);
        runner.Step();
        EXPECT_EQ(MusicVolume(sound->actMusicChannel), 0.0f);

        // 2.25 s gives 135 frames, 2.5 s 150 and 3.5 s 210. The loop counts from 1 because the
        // step above was already the first silent frame.
        const int silentFrames = static_cast<int>(seconds * 60.0);
        for (int frame = 1; frame < silentFrames; ++frame) {
            runner.Step();
            ASSERT_EQ(MusicVolume(sound->actMusicChannel), 0.0f) << "frame " << frame;
        }
        // Enough frames for the fade back in, which takes about 20.
        runner.Step(25);
        EXPECT_FLOAT_EQ(MusicVolume(sound->actMusicChannel), 1.0f);
        EXPECT_TRUE(MusicPlaying(sound->actMusicChannel));
    }
}

TEST_F(SoundManagerTest, MusicSwitchedOffRunsSilentlyAndIsHeardAgainAtOnce) {
    sound->PlayMusic({Clip("map", 600.0f), 0.8f});
    runner.Step(30);
    musicOn = false;
    runner.Step();
    EXPECT_EQ(MusicVolume(1), 0.0f);
    EXPECT_TRUE(MusicPlaying(1));
    // The position must keep advancing while the volume is 0, which shows the music is muted
    // rather than paused.
    const float position = sound->musicChannels[1].audioSource->time();
    runner.Step(60);
    EXPECT_GT(sound->musicChannels[1].audioSource->time(), position);

    musicOn = true;
    // One frame restores the full 0.8; the switch does not go through the fade.
    runner.Step();
    EXPECT_FLOAT_EQ(MusicVolume(1), 0.8f);
}

}  // namespace

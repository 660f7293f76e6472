/*
 * Plays sources through a real mixer backend and counts its busy channels and the clips it has
 * read. Each test opens the backend, hands it to AudioOutput so that the engine's sources reach
 * it, and puts the previous backend back before the engine goes. The search root is shared by the
 * whole process, so it is cleared at the end.
 */
#include "engine/sdl/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/headless/ScopedEnv.h"
#include "engine/io/Resources.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// SDL's dummy sound driver mixes without a device, so this runs on machines without sound.
TEST(MixerAudioBackendTest, EachPlayingSourceHasItsOwnChannelUntilItStops) {
    // Must be set before Open, since SDL picks its sound driver when audio is initialised.
    engine::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    std::string error;
    std::unique_ptr<engine::sdl::MixerAudioBackend> backend =
        engine::sdl::MixerAudioBackend::Open(&error);
    ASSERT_TRUE(backend) << error;
    // Ownership moves to AudioOutput below, which leaves the pointer empty; this reference stays
    // usable until the previous backend is put back.
    engine::sdl::MixerAudioBackend& mixer = *backend;
    {
        engine::Engine engine;
        std::unique_ptr<engine::AudioBackend> previous =
            engine::AudioOutput::SetBackend(std::move(backend));
        auto source = [&engine](const char* clip) {
            auto* s = engine.CreateObject(clip)->AddComponent<AudioSource>();
            s->SetClip(AudioClip::Load(clip));
            return s;
        };
        AudioSource* music = source("Sounds/Music/map");
        AudioSource* again = source("Sounds/Music/map");
        AudioSource* bomb = source("Sounds/bomb");
        AudioSource* missing = source("Sounds/no_such_sound");
        music->SetLoop(true);
        music->Play();
        again->Play();
        bomb->Play();
        missing->Play();
        // Two sources sharing one clip count separately, and the clip that can't be found takes no
        // channel: map, map and bomb make three.
        EXPECT_EQ(mixer.playingCount(), 3);

        music->SetVolume(0.2f);  // a fade reaches the channel without restarting it
        EXPECT_EQ(mixer.playingCount(), 3);
        music->Play();  // a restart keeps one channel for the source
        EXPECT_EQ(mixer.playingCount(), 3);
        music->Stop();
        bomb->Stop();
        EXPECT_EQ(mixer.playingCount(), 1);
        again->gameObject().SetActive(false);  // switched off, it falls silent
        EXPECT_EQ(mixer.playingCount(), 0);
        // The mixer comes back as the return value, which is dropped here and so destroys it; the
        // reference must not be used after this.
        engine::AudioOutput::SetBackend(std::move(previous));
    }
    engine::Resources::ClearSearchRoots();
}

// A clip read ahead is not read again when it first plays; a clip made in code has nothing to
// read.
TEST(MixerAudioBackendTest, PreloadedClipIsReadOnceAheadOfItsFirstPlay) {
    engine::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    std::string error;
    std::unique_ptr<engine::sdl::MixerAudioBackend> backend =
        engine::sdl::MixerAudioBackend::Open(&error);
    ASSERT_TRUE(backend) << error;
    engine::sdl::MixerAudioBackend& mixer = *backend;
    const engine::AudioClipHandle bomb = AudioClip::Load("Sounds/bomb");
    mixer.Preload(*bomb);
    // Leaves the count of clips read at one, the bomb's.
    mixer.Preload(*AudioClip::Create("made in code", 1.0f));
    EXPECT_EQ(mixer.clipsRead(), 1u);
    {
        engine::Engine engine;
        std::unique_ptr<engine::AudioBackend> previous =
            engine::AudioOutput::SetBackend(std::move(backend));
        auto* source = engine.CreateObject("bomb")->AddComponent<AudioSource>();
        source->SetClip(bomb);
        source->Play();
        EXPECT_EQ(mixer.playingCount(), 1);
        // Still one after playing: the source uses what Preload read, through the same clip
        // handle.
        EXPECT_EQ(mixer.clipsRead(), 1u);
        engine::AudioOutput::SetBackend(std::move(previous));
    }
    engine::Resources::ClearSearchRoots();
}

}  // namespace

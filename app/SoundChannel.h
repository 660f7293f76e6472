#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Tracked.h"

// One audio source of the sound manager that plays effects, with what the manager needs to
// decide which effect may cut off which.
class SoundChannel {
public:
    // Routes the source to the mixer's "Master" group when a mixer is given.
    SoundChannel(engine::AudioSource* source, const engine::AudioMixer* mixer);

    bool IsPlaying() const;
    float StartTime() const { return startTime; }
    bool Priority() const { return priority; }

    void Play(const engine::AudioClipHandle& clip, bool asPriority);
    void Stop();

    engine::Ref<engine::AudioSource> audioSource;
    // Game time when its clip began.
    float startTime = 0.0f;
    // Its clip was played as a priority sound.
    bool priority = false;
};

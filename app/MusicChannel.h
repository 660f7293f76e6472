#pragma once

#include <memory>

#include "app/Music.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Tracked.h"

// One of the sound manager's two music sources. A piece fades in when it starts and fades out
// when it stops, so that two channels cross-fade; a short mute silences it for a jingle.
class MusicChannel {
public:
    // Routes the source to the mixer's "Master" group when a mixer is given.
    MusicChannel(engine::AudioSource* source, std::shared_ptr<const engine::AudioMixer> mixer);

    // Starts the music from silence and fades it in.
    void Play(const Music& music);
    // Fades out; the source stops once it is silent.
    void Stop();
    // Once a frame: applies the volume and moves the fades on. The music switch silences the
    // piece without stopping it.
    void Update(bool musicEnabled, float globalMusicVolume);
    // Silent at once; fades back in once `seconds` have passed.
    void MuteForSeconds(double seconds);

    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioMixer> mixer;
    // Fade progress and its target, 0..1.
    float volumePer = 0.0f;
    float volumeDPer = 0.0f;
    // Short-mute progress and its target, 0..1.
    float extraMutePer = 1.0f;
    float extraMuteDPer = 1.0f;
    // Game time when the short mute began, and how long it lasts.
    double extraMuteStartTime = 0.0;
    double extraMuteTimer = 0.0;
    // The music's own volume.
    float clipVolume = 1.0f;
    bool playing = false;
};

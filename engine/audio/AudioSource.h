#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays one clip at a time on its object, through the installed AudioBackend.
//
// The source keeps the play position itself and advances it by the frame time (times the
// pitch), from the frame after Play on; at the clip's end it stops, or goes round when it
// loops. So `isPlaying` answers headless as it does on a device, and a sound manager that
// looks for idle sources finds the same ones in both. Switching the source or its object off
// stops it.
class AudioSource : public Behaviour {
public:
    const AudioClipHandle& clip() const { return clip_; }
    // Another clip stops the one that plays.
    void SetClip(AudioClipHandle clip);

    // 0 to 1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Speed of play: 1 as recorded; 0 holds the position.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Plays its clip each time it is switched on.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // The mixer group it is heard through; none plays it at its own volume.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // What the listener hears: the volume times the group's volume, 0 while muted.
    float audibleVolume() const;

    // Starts the clip from its beginning, restarting it when it plays. Nothing happens without
    // a clip, for a clip of no length, or while the source is switched off.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    // Play position in seconds, within [0, clip length].
    float time() const { return time_; }
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Tells the backend when what it plays sounds different from what it last heard.
    void Changed();

    AudioClipHandle clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;

    bool playing_ = false;
    float time_ = 0.0f;
    uint64_t playFrame_ = 0;  // the frame Play was called in; the position moves from the next

    struct Heard {
        float volume = -1.0f;
        float pitch = 0.0f;
        bool loop = false;
        bool operator==(const Heard&) const = default;
    };
    Heard heard_;
};

}  // namespace engine

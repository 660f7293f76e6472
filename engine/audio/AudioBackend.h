#pragma once

namespace engine {

class AudioClip;
class AudioSource;

// What makes the sound of the audio sources. Sources keep their own state (clip, volume,
// position, whether they play) and tell the backend of every change, so a backend only
// turns those calls into sound. The window backend does that with the device; headless runs
// use NullAudioBackend. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The source starts its clip from its current time, at its audible volume.
    virtual void Play(const AudioSource& source) = 0;
    // The source stopped, asked to or at its clip's end; what it plays must end now. May come
    // for a source the backend has not heard of (one that started under another backend).
    virtual void Stop(const AudioSource& source) = 0;
    // A playing source's audible volume, pitch or looping changed.
    virtual void Refresh(const AudioSource& source) = 0;
    // The clip will be played: its sound is read now and kept, so that its first play costs
    // what any other does. Nothing for a backend that reads nothing.
    virtual void Preload(const AudioClip& /*clip*/) {}
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

// The process's one audio backend, which every source plays through. Until the window
// backend installs its own it is a NullAudioBackend. Main thread only.
class AudioOutput {
public:
    static AudioBackend& backend();
    // Installs `backend` (null: a fresh NullAudioBackend) and hands back the one it replaces.
    // Sources that are playing go on as they are; their Stop reaches the new backend.
    static std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);
    // The recording backend, when that is the one in use.
    static NullAudioBackend* recorder();
};

// A fresh recording backend for one test; the one before comes back when it goes.
class ScopedAudioRecorder {
public:
    ScopedAudioRecorder();
    ScopedAudioRecorder(const ScopedAudioRecorder&) = delete;
    ScopedAudioRecorder& operator=(const ScopedAudioRecorder&) = delete;
    ~ScopedAudioRecorder();

    NullAudioBackend& operator*() const { return *recorder_; }
    NullAudioBackend* operator->() const { return recorder_; }

private:
    NullAudioBackend* recorder_;
    std::unique_ptr<AudioBackend> previous_;
};

}  // namespace engine

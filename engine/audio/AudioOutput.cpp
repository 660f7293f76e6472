/*
 * Keeps the process's backend in a function-local static, built on first use. It is never null,
 * because SetBackend puts a fresh recorder in place of null.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

}  // namespace

AudioBackend& AudioOutput::backend() {
    return *Installed();
}

std::unique_ptr<AudioBackend> AudioOutput::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    // After the swap the parameter holds the former backend, which passes to the caller.
    Installed().swap(backend);
    return backend;
}

NullAudioBackend* AudioOutput::recorder() {
    return dynamic_cast<NullAudioBackend*>(&backend());
}

ScopedAudioRecorder::ScopedAudioRecorder() {
    auto recorder = std::make_unique<NullAudioBackend>();
    recorder_ = recorder.get();
    previous_ = AudioOutput::SetBackend(std::move(recorder));
}

// The recorder handed back is freed here, so nested scopes must end in reverse order.
ScopedAudioRecorder::~ScopedAudioRecorder() {
    AudioOutput::SetBackend(std::move(previous_));
}

}  // namespace engine

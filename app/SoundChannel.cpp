/*
 * Wraps one audio source and records when and how its last clip was started, which SoundManager
 * compares to choose a channel to cut off.
 */
#include "app/SoundChannel.h"

#include "app/MixerRouting.h"
#include "engine/core/Engine.h"

SoundChannel::SoundChannel(engine::AudioSource* source, const engine::AudioMixer* mixer)
    : audioSource(source) {
    RouteToMaster(source, mixer);
    if (source) {
        source->SetPlayOnAwake(false);
    }
}

bool SoundChannel::IsPlaying() const {
    return audioSource && audioSource->isPlaying();
}

void SoundChannel::Play(const engine::AudioClipHandle& clip, bool asPriority) {
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr) {
        return;
    }
    source->SetClip(clip);
    source->Play();
    // Set only once a clip is started, so a channel without a source keeps its old values.
    priority = asPriority;
    startTime = static_cast<float>(source->engine().time().time());
}

void SoundChannel::Stop() {
    if (audioSource) {
        audioSource->Stop();
    }
}

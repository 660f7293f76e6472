#include "app/MusicChannel.h"

#include <algorithm>
#include <cmath>

#include "app/MixerRouting.h"
#include "common/Library.h"
#include "engine/core/Engine.h"

namespace {

// 20 steps of a sixtieth of a second: a third of a second from silence to full.
constexpr float kFadeStep = 0.05f;

double Now() {
    return engine::Engine::Get().time().time();
}

}  // namespace

MusicChannel::MusicChannel(engine::AudioSource* source,
                           std::shared_ptr<const engine::AudioMixer> routedTo)
    : audioSource(source), mixer(std::move(routedTo)) {
    RouteToMaster(source, mixer.get());
    if (source) {
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
    }
}

void MusicChannel::Play(const Music& music) {
    volumePer = 0.0f;
    volumeDPer = 1.0f;
    extraMutePer = extraMuteDPer = 1.0f;
    clipVolume = music.volume;
    if (engine::AudioSource* source = audioSource.get()) {
        source->SetClip(music.clip);
        source->SetVolume(0.0f);
        source->Play();
    }
    playing = true;
}

void MusicChannel::Stop() {
    volumeDPer = 0.0f;
}

void MusicChannel::Update(bool musicEnabled, float globalMusicVolume) {
    engine::AudioSource* source = audioSource.get();
    if (source) {
        const float target = clipVolume * extraMutePer * (musicEnabled ? 1.0f : 0.0f) * volumePer *
                             globalMusicVolume;
        // The source keeps its volume within 0..1; comparing with the clamped target keeps a
        // loud piece from being set again every frame.
        const float clamped = std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 0.0f;
        if (source->volume() != clamped) {
            source->SetVolume(clamped);
        }
    }

    if (volumeDPer == 0.0f) {
        if (volumePer > 0.0f) {
            volumePer = Library::UpdatePer(volumePer, 0.0f, kFadeStep);
        }
        if (volumePer == 0.0f && playing) {
            if (source) {
                source->Stop();
            }
            playing = false;
        }
    } else if (volumeDPer == 1.0f && volumePer < 1.0f) {
        volumePer = Library::UpdatePer(volumePer, 1.0f, kFadeStep);
    }

    extraMutePer = Library::UpdatePer(extraMutePer, extraMuteDPer, kFadeStep);
    if (extraMuteDPer == 0.0f && Now() - extraMuteStartTime > extraMuteTimer) {
        extraMuteDPer = 1.0f;
    }
}

void MusicChannel::MuteForSeconds(double seconds) {
    extraMutePer = extraMuteDPer = 0.0f;
    extraMuteStartTime = Now();
    // A broken duration would never run out and leave the music silent for good.
    extraMuteTimer = std::isfinite(seconds) ? seconds : 0.0;
}

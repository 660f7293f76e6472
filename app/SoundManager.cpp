#include "app/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sounds.h"

namespace {

// A slot left empty, or a sound whose file is not there, plays nothing and takes no channel
// from a sound that does play.
bool Missing(const engine::AudioClipHandle& clip) {
    return !clip || !clip->found();
}

}  // namespace

SoundManager* SoundManager::instance() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->SingleInstance<SoundManager>() : nullptr;
}

engine::GameObject* SoundManager::CreateObject(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("SoundManager");
    object->AddComponent<SoundManager>()->LoadPackagedClips();
    return object;
}

void SoundManager::Created() {
    if (!engine().KeepSingleInstance(this)) {
        return;
    }
    engine::GameObject& object = gameObject();
    // Every source is made here once and reused; none is made per sound.
    for (int i = 0; i < kNormalChannels; ++i) {
        normalChannels.emplace_back(object.AddComponent<engine::AudioSource>(), nullptr);
    }
    for (int i = 0; i < kReservedChannels; ++i) {
        reservedChannels.emplace_back(object.AddComponent<engine::AudioSource>(), nullptr);
    }
    for (int i = 0; i < kMusicChannels; ++i) {
        musicChannels.emplace_back(object.AddComponent<engine::AudioSource>(), nullptr);
    }
    HookInterfaceSounds();
}

// The sound device is there once the first frame runs (the window opens it after the scene
// is built).
void SoundManager::Start() {
    if (instance() == this) {
        PreloadClips();
    }
}

// Every window of the interface opens with the window sound, and every button clicks with
// the interface click, as ordinary effects.
void SoundManager::HookInterfaceSounds() {
    engine::ui::Sounds::SetWindowOpen([] {
        if (SoundManager* sound = instance()) {
            sound->PlaySound(sound->windowApear, false);
        }
    });
    engine::ui::Sounds::SetButtonClick([] {
        if (SoundManager* sound = instance()) {
            sound->PlaySound(sound->uiButton, false);
        }
    });
}

void SoundManager::Update() {
    lockedClips.clear();
    const bool musicOn = switches.MusicOn();
    for (MusicChannel& channel : musicChannels) {
        channel.Update(musicOn, globalMusicVolume);
    }
}

bool SoundManager::IsLocked(const engine::AudioClipHandle& clip) const {
    return std::find(lockedClips.begin(), lockedClips.end(), clip) != lockedClips.end();
}

void SoundManager::PlaySound(const engine::AudioClipHandle& clip, bool priority) {
    if (!switches.SoundOn() || Missing(clip) || IsLocked(clip)) {
        return;
    }
    for (SoundChannel& channel : normalChannels) {
        if (!channel.IsPlaying()) {
            channel.Play(clip, priority);
            return;
        }
    }
    if (!priority) {
        return;
    }
    SoundChannel* oldest = nullptr;
    for (SoundChannel& channel : normalChannels) {
        if (!channel.Priority() &&
            (oldest == nullptr || channel.StartTime() < oldest->StartTime())) {
            oldest = &channel;
        }
    }
    if (oldest) {
        oldest->Play(clip, true);
    }
}

void SoundManager::PlaySoundOnReservedChannel(const engine::AudioClipHandle& clip,
                                              int reservedChannel, bool breakChannel) {
    if (!switches.SoundOn() || Missing(clip)) {
        return;
    }
    // The number comes from callers; one outside the channels plays nothing rather than
    // reaching past them.
    if (reservedChannel < 0 || reservedChannel >= static_cast<int>(reservedChannels.size())) {
        return;
    }
    SoundChannel& channel = reservedChannels[static_cast<size_t>(reservedChannel)];
    if (channel.IsPlaying() && !breakChannel) {
        return;
    }
    channel.Play(clip, false);
}

void SoundManager::LockSoundForThisFrame(const engine::AudioClipHandle& clip) {
    if (clip && !IsLocked(clip)) {
        lockedClips.push_back(clip);
    }
}

void SoundManager::PlayMusic(const Music& music) {
    if (Missing(music.clip) || musicChannels.size() < 2) {
        return;
    }
    musicChannels[static_cast<size_t>(actMusicChannel)].Stop();
    actMusicChannel = actMusicChannel == 0 ? 1 : 0;
    musicChannels[static_cast<size_t>(actMusicChannel)].Play(music);
}

void SoundManager::StopMusic() {
    if (musicChannels.size() >= 2) {
        musicChannels[static_cast<size_t>(actMusicChannel)].Stop();
    }
}

void SoundManager::MuteActMusicForSeconds(double seconds) {
    if (musicChannels.size() >= 2) {
        musicChannels[static_cast<size_t>(actMusicChannel)].MuteForSeconds(seconds);
    }
}

/*
 * Plays audio sources on SDL_mixer channels. Opening starts SDL's audio subsystem and then the
 * mixer before the object exists, and the destructor closes them in reverse. The owner table,
 * indexed by channel, ties a source to its channel: playing claims an entry, and stopping or
 * refreshing finds the channel again through it. Loaded chunks are kept by clip path until
 * destruction, so a sounding channel's samples stay in memory.
 */
#include "engine/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {

// Clamped before scaling, so 0.5 gives 64 of 128 and a volume above 1 gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) {
            *error = Mix_GetError();
        }
        // The subsystem is already running here, so a mixer that fails to open has to give it
        // back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() : owners_(kChannels, nullptr) {}

MixerAudioBackend::~MixerAudioBackend() {
    // The channels must be silent before the chunks they read are freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::string& path) {
    if (const auto found = chunks_.find(path); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    Result<std::filesystem::path> file = Resources::Locate(path + ".wav");
    if (!file) {
        file = Resources::Locate(path);
    }
    if (file) {
        chunk = Mix_LoadWAV(file->c_str());
        if (chunk == nullptr) {
            Log::Warning("sound: " + file->string() + " unreadable: " + Mix_GetError());
        }
    }
    // A failure is stored as null too, so a missing file is searched for once and not at each
    // play.
    chunks_.emplace(path, chunk);
    return chunk;
}

int MixerAudioBackend::ChannelOf(const AudioSource& source) const {
    for (size_t channel = 0; channel < owners_.size(); ++channel) {
        if (owners_[channel] == &source) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

int MixerAudioBackend::FreeChannel() const {
    for (size_t channel = 0; channel < owners_.size(); ++channel) {
        // A source whose sound has ended keeps its entry until the channel is claimed again, so an
        // owned channel that no longer plays counts as free.
        if (owners_[channel] == nullptr || Mix_Playing(static_cast<int>(channel)) == 0) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

void MixerAudioBackend::Play(const AudioSource& source) {
    // A source holds at most one channel, which ChannelOf relies on when it returns the first
    // match.
    Stop(source);
    if (!source.clip() || source.clip()->path().empty()) {
        return;
    }
    Mix_Chunk* chunk = Chunk(source.clip()->path());
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0) {
        return;
    }
    owners_[static_cast<size_t>(channel)] = &source;
    Mix_Volume(channel, MixerVolume(source.audibleVolume()));
    // -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, source.loop() ? -1 : 0) < 0) {
        owners_[static_cast<size_t>(channel)] = nullptr;
    }
}

void MixerAudioBackend::Stop(const AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        owners_[static_cast<size_t>(channel)] = nullptr;
    }
}

void MixerAudioBackend::Refresh(const AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(source.audibleVolume()));
    }
}

void MixerAudioBackend::Preload(const AudioClip& clip) {
    if (!clip.path().empty()) {
        Chunk(clip.path());
    }
}

int MixerAudioBackend::playingCount() const {
    int count = 0;
    for (size_t channel = 0; channel < owners_.size(); ++channel) {
        if (owners_[channel] != nullptr && Mix_Playing(static_cast<int>(channel)) != 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace engine::sdl

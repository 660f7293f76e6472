#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::sdl {

// Makes the audio sources heard through SDL_mixer: each playing source has a mixer channel
// of its own, at the source's audible volume, so the sound manager's effect channels and
// its two cross-fading music channels all mix at once. Clips are read whole from their
// packaged WAV files when preloaded or on first use, and kept.
//
// SDL_mixer cannot change the speed of a sound, so pitch is not heard; a source that starts
// looping while it plays loops from its next start.
class MixerAudioBackend final : public AudioBackend {
public:
    // Enough for the sound manager's 24 effect, 4 reserved and 2 music channels, and a few
    // more for sources of the game's own.
    static constexpr int kChannels = 40;

    // Null, with the reason in `error`, when there is no sound device.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override;

    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Refresh(const AudioSource& source) override;
    void Preload(const AudioClip& clip) override;

    // Sources that have a channel and still sound.
    int playingCount() const;
    // Clips read so far, found or not.
    size_t clipsRead() const { return chunks_.size(); }

private:
    MixerAudioBackend();

    Mix_Chunk* Chunk(const std::string& path);
    int ChannelOf(const AudioSource& source) const;
    int FreeChannel() const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null where the file is missing
    std::vector<const AudioSource*> owners_;              // by channel
};

}  // namespace engine::sdl

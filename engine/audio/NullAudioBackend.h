#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One call a backend received.
struct AudioEvent {
    enum class Kind { Play, Stop, Refresh };
    Kind kind;
    std::string clip;           // the clip's name, empty for a source without one
    const AudioSource* source;  // to tell sources apart; may be gone by the time it is read
    float volume;               // the source's audible volume at the call
};

// The headless backend: makes no sound and records what it was asked, which tests read. It
// keeps the latest kMaxEvents calls only, so a long headless run does not grow without end.
class NullAudioBackend final : public AudioBackend {
public:
    static constexpr size_t kMaxEvents = 4096;

    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Refresh(const AudioSource& source) override;

    const std::deque<AudioEvent>& events() const { return events_; }
    // Names of the clips started, oldest first.
    std::vector<std::string> PlayedClips() const;
    void Clear() { events_.clear(); }

private:
    void Record(AudioEvent::Kind kind, const AudioSource& source);

    std::deque<AudioEvent> events_;
};

}  // namespace engine

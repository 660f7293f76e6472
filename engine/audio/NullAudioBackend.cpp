/*
 * Appends one event for each Play, Stop or Refresh through Record, so the log shows the calls in
 * the order they came.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void NullAudioBackend::Play(const AudioSource& source) {
    Record(AudioEvent::Kind::Play, source);
}

void NullAudioBackend::Stop(const AudioSource& source) {
    Record(AudioEvent::Kind::Stop, source);
}

void NullAudioBackend::Refresh(const AudioSource& source) {
    Record(AudioEvent::Kind::Refresh, source);
}

// A restarted clip is listed once for each Play, and starts that have dropped out of the log are
// missing.
std::vector<std::string> NullAudioBackend::PlayedClips() const {
    std::vector<std::string> names;
    for (const AudioEvent& event : events_) {
        if (event.kind == AudioEvent::Kind::Play) {
            names.push_back(event.clip);
        }
    }
    return names;
}

void NullAudioBackend::Record(AudioEvent::Kind kind, const AudioSource& source) {
    // The oldest event leaves before the new one enters, so the log never holds more than
    // kMaxEvents.
    if (events_.size() >= kMaxEvents) {
        events_.pop_front();
    }
    const AudioClip* clip = source.clip().get();
    events_.push_back({kind, clip ? clip->name() : std::string(), &source, source.audibleVolume()});
}

}  // namespace engine

/*
 * Holds named volume groups under shared ownership, so a source keeps its group even when the
 * mixer is gone.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixerGroup::SetVolume(float volume) {
    // clamp would let NaN through into the sources' audible volume, so a value that is not finite
    // mutes the group.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    AddGroup("Master");
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name) {
    return groups_.emplace_back(std::make_shared<AudioMixerGroup>(std::move(name)));
}

// AddGroup accepts repeated names, hence a list as the answer; it is empty when nothing matches.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view name) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : groups_) {
        if (group->name() == name) {
            found.push_back(group);
        }
    }
    return found;
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One group of a mixer: a volume that every source routed to it is multiplied by.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // 0 (silent) to 1 (as the sources play).
    float volume() const { return volume_; }
    void SetVolume(float volume);

private:
    std::string name_;
    float volume_ = 1.0f;
};

// A set of named groups that sources send their output to. A new mixer has its one group
// "Master", the group the game routes to.
class AudioMixer {
public:
    explicit AudioMixer(std::string name);

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
    // The groups of that name, in the order they were added.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view name) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine

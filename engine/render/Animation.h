#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/AnimationClip.h"

namespace engine {

// Plays named clips on its object, one at a time, advanced by the frame time in its
// Update. When a clip that plays once reaches its end, its last pose is applied and every
// behaviour on the object hears OnAnimationEnd(clip name) (windows switch themselves off
// that way).
class Animation : public Behaviour {
public:
    // Adds a clip, replacing one of the same name. The first clip added is the default clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const std::string& defaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

    // Plays the default clip each time the object is switched on.
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }

    // Starts the clip from its beginning (restarting it when it already plays) and poses the
    // object at once. False, and nothing changes, for a clip this animation does not have.
    bool Play(std::string_view name);
    bool Play() { return Play(defaultClip_); }
    // Stops where it is; the object keeps its current pose and hears of no end.
    void Stop();

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_; }
    // Name of the clip playing or played last.
    const std::string& clip() const;
    // Progress through the current clip: 0 at its start, 1 at its end; a looping clip goes
    // round within [0, 1).
    float normalizedTime() const;

    // Poses the object as the clip stands at `normalizedTime` without playing it and
    // without its events.
    void Sample(std::string_view name, float normalizedTime);
    // Moves the clip playing (or played last) to `normalizedTime` and poses the object there;
    // a playing clip plays on from that point, and the events it jumps over are not run.
    // False, and nothing changes, when `name` is not that clip.
    bool SetNormalizedTime(std::string_view name, float normalizedTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    // Runs the clip's events in [from, to), or [from, to] for the end of a clip; false when
    // an event changed what plays.
    bool RunEvents(const AnimationClip& clip, float from, float to, bool includeEnd);
    void AnnounceEnd(const std::string& name);
    // Poses the object with the clip, its component targets looked up again only after the
    // object's components changed.
    void Pose(const AnimationClip& clip, float time);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = false;
    std::shared_ptr<const AnimationClip> current_;
    float time_ = 0.0f;
    bool playing_ = false;
    uint64_t playSerial_ = 0;  // bumped by every Play and Stop
    AnimationTarget target_;
    uint64_t targetVersion_ = 0;  // components version target_ was found at; 0 for never
};

}  // namespace engine

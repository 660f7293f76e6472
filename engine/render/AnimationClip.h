#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SpriteRenderer;
class TextLabel;

// What a clip track drives on its object: the local position, local scale, rotation
// (degrees), or the colour of its SpriteRenderer (of its TextLabel when it has no sprite).
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    ColorA
};

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    float value = 0.0f;
};

// One property over time, linear between keys, holding the first and last values outside
// them. Keys are kept in time order.
struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
};

// Something the clip does at a moment of its playback (the chips' burst of particles at
// the right point of their destroy clip). It gets the object the clip plays on.
struct AnimationEvent {
    float time = 0.0f;
    std::function<void(GameObject&)> action;
};

// Where the colour tracks of a clip go on an object: its SpriteRenderer, else its TextLabel,
// else nowhere. Whoever plays clips on an object looks it up once and keeps it while the
// object's components stay the same.
struct AnimationTarget {
    SpriteRenderer* sprite = nullptr;
    TextLabel* label = nullptr;  // null whenever there is a sprite

    static AnimationTarget Of(const GameObject& object);
};

// A named clip. Templates share one clip between all their copies through
// std::shared_ptr<const AnimationClip>, so a clip holds no per-object state.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float seconds, bool looping = false)
        : name(std::move(clipName)), length(seconds), loop(looping) {}

    // Adds a track with its keys sorted by time; a track without keys is left out.
    AnimationClip& AddTrack(AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& AddEvent(float time, std::function<void(GameObject&)> action);

    // Puts the object in the pose of `time` seconds into the clip.
    void Apply(GameObject& object, float time) const;
    // The same with the object's colour target already looked up.
    void Apply(GameObject& object, float time, const AnimationTarget& target) const;
    bool HasColorTracks() const;
};

}  // namespace engine

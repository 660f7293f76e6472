#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SpriteRenderer;
class TextLabel;

namespace ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace ui

// What a clip track drives on its object: the local position, local scale, rotation
// (degrees), or the colour of its SpriteRenderer (of its TextLabel when it has no sprite, of
// its interface graphic when it has neither); on a widget also its anchored position
// (reference pixels) and the alpha of its CanvasGroup.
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
    ColorA,
    AnchoredPositionX,
    AnchoredPositionY,
    GroupAlpha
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

// Where the tracks of a clip that drive components go on an object: the colour tracks to its
// SpriteRenderer, else its TextLabel, else its interface graphic; the anchored position to
// its RectTransform, the group alpha to its CanvasGroup. Whoever plays clips on an object
// looks it up once and keeps it while the object's components stay the same.
struct AnimationTarget {
    SpriteRenderer* sprite = nullptr;
    TextLabel* label = nullptr;      // null whenever there is a sprite
    ui::Graphic* graphic = nullptr;  // null whenever there is a sprite or a label
    ui::RectTransform* rect = nullptr;
    ui::CanvasGroup* group = nullptr;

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
    // Has tracks that drive the object's components, not only its transform.
    bool NeedsTarget() const;
};

}  // namespace engine

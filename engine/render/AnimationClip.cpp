/*
 * Turns a time in seconds into a pose on an object. Apply reads the object's current values into
 * locals, lets each track overwrite the one channel it drives, and then writes back only the
 * groups that were touched, so channels without a track keep their values. AddTrack sorts the
 * keys, which the binary search in Evaluate depends on. Events are merely stored here; the player
 * of the clip runs them. Component lookup is separate from Apply so that a player can reuse the
 * result from frame to frame.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// With keys (0 s, 10) and (2 s, 20), time 0.5 gives 10 + 10 * 0.25 = 12.5.
float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than `time`. The two checks above guarantee that such a key exists
    // and that it has one before it, so `next - 1` is valid.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    // Guards the division. With sorted keys a.time <= time < b.time holds, so the span is
    // positive.
    if (span <= 0.0f) {
        return b.value;
    }
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

AnimationClip& AnimationClip::AddTrack(AnimatedProperty property, std::vector<Keyframe> keys) {
    if (!keys.empty()) {
        // Stable, so keys with equal times keep the order given and can form a jump: (0, 0), (1,
        // 0), (1, 5), (2, 5) holds 0 until just before 1 and gives 5 from 1 on.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        tracks.push_back({property, std::move(keys)});
    }
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(GameObject&)> action) {
    // Kept in the order added, whatever their times.
    events.push_back({time, std::move(action)});
    return *this;
}

// Each lookup in the sprite, label, graphic chain is skipped once an earlier one succeeded, so at
// most one of the three is set. A missing component leaves its pointer null, and Apply then
// ignores the tracks meant for it.
AnimationTarget AnimationTarget::Of(const GameObject& object) {
    AnimationTarget target;
    target.sprite = object.GetComponent<SpriteRenderer>();
    target.label = target.sprite ? nullptr : object.GetComponent<TextLabel>();
    target.graphic = target.sprite || target.label ? nullptr : object.GetComponent<ui::Graphic>();
    target.rect = object.GetComponent<ui::RectTransform>();
    target.group = object.GetComponent<ui::CanvasGroup>();
    return target;
}

bool AnimationClip::NeedsTarget() const {
    return std::any_of(tracks.begin(), tracks.end(), [](const AnimationTrack& track) {
        switch (track.property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ:
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::Rotation:
                return false;
            // Anything not listed counts as needing a component. For a property added later, that
            // costs a lookup at worst, whereas a wrong `false` would make callers pass an empty
            // target and lose the track.
            default:
                return true;
        }
    });
}

bool AnimationClip::HasColorTracks() const {
    return std::any_of(tracks.begin(), tracks.end(), [](const AnimationTrack& track) {
        switch (track.property) {
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
                return true;
            // Unlike in NeedsTarget, a new colour property has to be listed above to be counted.
            default:
                return false;
        }
    });
}

void AnimationClip::Apply(GameObject& object, float time) const {
    // Looks the components up on each call, so it suits a single pose; a caller that poses every
    // frame should keep the target and use the other overload.
    Apply(object, time, NeedsTarget() ? AnimationTarget::Of(object) : AnimationTarget{});
}

void AnimationClip::Apply(GameObject& object, float time, const AnimationTarget& target) const {
    Transform& transform = object.transform();
    // Starting from the current values lets a clip with only a PositionX track leave y and z
    // alone.
    Vector3 position = transform.localPosition();
    Vector3 scale = transform.localScale();
    float rotation = transform.localRotation();
    SpriteRenderer* sprite = target.sprite;
    // Applies the same precedence as AnimationTarget::Of, so a target filled in by hand with
    // several pointers still colours just one component.
    TextLabel* label = sprite ? nullptr : target.label;
    ui::Graphic* graphic = sprite || label ? nullptr : target.graphic;
    // Taken from the component itself, so a clip that fades only alpha keeps its red, green and
    // blue. White is just a filler: without a component, no colour is written.
    Color color = sprite    ? sprite->color()
                  : label   ? label->color()
                  : graphic ? graphic->color()
                            : Color::White();
    Vector2 anchored = target.rect ? target.rect->anchoredPosition() : Vector2{};
    // These flags record which groups had a track, so setters of the others are not called.
    bool moved = false;
    bool scaled = false;
    bool turned = false;
    bool tinted = false;
    bool placed = false;
    // When two tracks drive the same property, the later one in the list wins.
    for (const AnimationTrack& track : tracks) {
        const float value = track.Evaluate(time);
        switch (track.property) {
            case AnimatedProperty::PositionX:
                position.x = value;
                moved = true;
                break;
            case AnimatedProperty::PositionY:
                position.y = value;
                moved = true;
                break;
            case AnimatedProperty::PositionZ:
                position.z = value;
                moved = true;
                break;
            case AnimatedProperty::ScaleX:
                scale.x = value;
                scaled = true;
                break;
            case AnimatedProperty::ScaleY:
                scale.y = value;
                scaled = true;
                break;
            case AnimatedProperty::Rotation:
                rotation = value;
                turned = true;
                break;
            case AnimatedProperty::ColorR:
                color.r = value;
                tinted = true;
                break;
            case AnimatedProperty::ColorG:
                color.g = value;
                tinted = true;
                break;
            case AnimatedProperty::ColorB:
                color.b = value;
                tinted = true;
                break;
            case AnimatedProperty::ColorA:
                color.a = value;
                tinted = true;
                break;
            case AnimatedProperty::AnchoredPositionX:
                anchored.x = value;
                placed = true;
                break;
            case AnimatedProperty::AnchoredPositionY:
                anchored.y = value;
                placed = true;
                break;
            case AnimatedProperty::GroupAlpha:
                // The alpha is a value of its own with no other channels to combine, so it is
                // written at once instead of after the loop.
                if (target.group) {
                    target.group->SetAlpha(value);
                }
                break;
        }
    }
    if (placed && target.rect) {
        target.rect->SetAnchoredPosition(anchored);
    }
    if (moved) {
        transform.SetLocalPosition(position);
    }
    // No track drives the z scale; the value read at the start is written back unchanged.
    if (scaled) {
        transform.SetLocalScale(scale);
    }
    if (turned) {
        transform.SetLocalRotation(rotation);
    }
    if (tinted && sprite) {
        sprite->SetColor(color);
    } else if (tinted && label) {
        label->SetColor(color);
    } else if (tinted && graphic) {
        graphic->SetColor(color);
    }
}

}  // namespace engine

/*
 * Builds the display's clips once each, on first use, and shares the same const clip with every
 * later caller. The star's clip also carries an event, which ties its timing to the Star
 * component.
 */
#include "level/display/DisplayClips.h"

#include "engine/core/GameObject.h"
#include "level/ScaleClip.h"
#include "level/display/Star.h"

namespace DisplayClips {

using engine::AnimatedProperty;
using engine::AnimationClip;

std::shared_ptr<const AnimationClip> MovesPulse() {
    // The first and last scales are both 1, so the repeat has no jump.
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip("MovesPulse", 0.6f, {{0.0f, 1.0f}, {0.2f, 1.15f}, {0.6f, 1.0f}}, true);
    return clip;
}

std::shared_ptr<const AnimationClip> StarAppear() {
    static const auto clip = [] {
        auto made = ScaleClip(Star::kAppearClip, 0.5f, {{0.0f, 0.0f}, {0.3f, 1.3f}, {0.5f, 1.0f}});
        // Looks for the Star on the object the event hands over; without one there, the event does
        // nothing.
        made->AddEvent(0.25f, [](engine::GameObject& object) {
            if (Star* star = object.GetComponent<Star>()) {
                star->StartParticles();
            }
        });
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> PointsCaptionRise() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>("pointsCaptionRise", 1.0f);
        made->AddTrack(AnimatedProperty::PositionY, {{0.0f, 0.0f}, {1.0f, 1.0f}});
        // Full alpha lasts until 0.7 s, so the fade takes only the last 0.3 s of the rise.
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
        return made;
    }();
    return clip;
}

}  // namespace DisplayClips

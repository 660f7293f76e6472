/*
 * Builds the button clips on demand and shares them. Each function fills its clip in a lambda that
 * initialises a function-local static, so the keys are set up on the first call and later calls
 * hand back the same pointer. The result is const because its users share one clip.
 */
#include "level/buttons/ButtonClips.h"

#include "level/ScaleClip.h"
#include "level/buttons/PowerupButton.h"
#include "level/buttons/SkipFinisherButton.h"

namespace ButtonClips {

using engine::AnimatedProperty;
using engine::AnimationClip;

std::shared_ptr<const AnimationClip> MenuRefuse() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>("menuRefuse", 0.3f);
        // The turn starts and ends at 0, so a finished shake leaves the button upright.
        made->AddTrack(
            AnimatedProperty::Rotation,
            {{0.0f, 0.0f}, {0.075f, 12.0f}, {0.15f, -12.0f}, {0.225f, 6.0f}, {0.3f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> PowerupReminder() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>(PowerupButton::kReminderClip, 1.2f, true);
        // The wobble is over at 0.4 s; the equal keys at 0.4 and 1.2 hold the rest pose for 0.8 s
        // before the next round.
        made->AddTrack(AnimatedProperty::Rotation, {{0.0f, 0.0f},
                                                    {0.1f, 10.0f},
                                                    {0.2f, -10.0f},
                                                    {0.3f, 6.0f},
                                                    {0.4f, 0.0f},
                                                    {1.2f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> TutorialTipDownBack() {
    static const auto clip = [] {
        auto made = ScaleClip(SkipFinisherButton::kHideClip, 0.35f,
                              {{0.0f, 1.0f}, {0.1f, 1.1f}, {0.35f, 0.0f}});
        // Alpha reaches 0 at 0.35 s, together with the scale.
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.35f, 0.0f}});
        return made;
    }();
    return clip;
}

}  // namespace ButtonClips

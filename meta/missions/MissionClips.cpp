/*
 * Builds the missions' animation clips from keys of time in seconds and scale, with a second track
 * for opacity where a clip also fades. Each function makes its clip on the first call, keeps it in
 * a local static and returns that same shared pointer afterwards, so all users of a clip share one
 * read-only object.
 */
#include "meta/missions/MissionClips.h"

#include "level/ScaleClip.h"
#include "meta/missions/MissionReward.h"
#include "meta/missions/MissionRewardsPopup.h"

namespace MissionClips {

using engine::AnimatedProperty;
using engine::AnimationClip;

std::shared_ptr<const AnimationClip> PresentJump() {
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip(kPresentJump, 0.45f,
                  {{0.0f, 1.0f}, {0.12f, 1.35f}, {0.25f, 0.9f}, {0.35f, 1.1f}, {0.45f, 1.0f}});
    return clip;
}

std::shared_ptr<const AnimationClip> BackgroundShow() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto made = ScaleClip(MissionRewardsPopup::kBackgroundShowClip, 1.2f,
                              {{0.0f, 0.6f}, {0.4f, 1.0f}, {0.8f, 1.05f}, {1.2f, 1.0f}});
        // The fade is complete at 0.3 s, while the scale goes on changing until 1.2 s. The track
        // is added inside the lambda because the clip is const once stored.
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.3f, 1.0f}});
        return made;
    }();
    return clip;
}

// Starts at scale 1 and full opacity, the values BackgroundShow ends on, so that hiding begins
// without a jump.
std::shared_ptr<const AnimationClip> BackgroundHide() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto made =
            ScaleClip(MissionRewardsPopup::kBackgroundHideClip, 0.3f, {{0.0f, 1.0f}, {0.3f, 1.2f}});
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.3f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> PresentShow() {
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip(MissionRewardsPopup::kPresentShowClip, 0.6f,
                  {{0.0f, 0.0f}, {0.35f, 1.15f}, {0.5f, 0.95f}, {0.6f, 1.0f}});
    return clip;
}

// Begins at the scale PresentShow ends on and finishes at 0, which leaves nothing visible.
std::shared_ptr<const AnimationClip> PresentHide() {
    static const std::shared_ptr<const AnimationClip> clip = ScaleClip(
        MissionRewardsPopup::kPresentHideClip, 0.35f, {{0.0f, 1.0f}, {0.1f, 1.1f}, {0.35f, 0.0f}});
    return clip;
}

std::shared_ptr<const AnimationClip> RewardLand() {
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip(MissionReward::kLandClip, 0.25f, {{0.0f, 1.0f}, {0.1f, 1.2f}, {0.25f, 1.0f}});
    return clip;
}

std::shared_ptr<const AnimationClip> Arrival() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        // The growth ends at 0.5 s; the opacity holds until 0.2 s and reaches 0 only at 0.6 s,
        // which sets the clip's length.
        auto made = ScaleClip(kArrival, 0.6f, {{0.0f, 0.3f}, {0.5f, 1.5f}});
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.2f, 1.0f}, {0.6f, 0.0f}});
        return made;
    }();
    return clip;
}

}  // namespace MissionClips

/*
 * Each function builds its clip on the first call, keeps it in a local static and returns that
 * same clip from then on. Callers share it as const, so tracks are added only inside the builders.
 */
#include "level/captions/CaptionClips.h"

#include "level/ScaleClip.h"
#include "level/captions/CounterCaption.h"
#include "level/captions/LevelCopmpleteCaption.h"

namespace CaptionClips {

using engine::AnimatedProperty;
using engine::AnimationClip;

std::shared_ptr<const AnimationClip> Praise() {
    static const auto clip = [] {
        auto made = ScaleClip("praiseCaption", 2.0f, {{0.0f, 0.0f}, {0.25f, 1.2f}, {0.4f, 1.0f}});
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {1.5f, 1.0f}, {2.0f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> CounterCaptionFadeOut() {
    static const auto clip = [] {
        // Takes its name from the constant that FadeOut plays, so the two cannot drift apart.
        auto made = std::make_shared<AnimationClip>(CounterCaption::kFadeOutClip, 0.4f);
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.4f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> LevelComplete() {
    // No alpha track is added: the caption comes and goes by its scale alone.
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip(LevelCopmpleteCaption::kClip, 3.0f,
                  {{0.0f, 0.0f}, {0.3f, 1.15f}, {0.45f, 1.0f}, {2.7f, 1.0f}, {3.0f, 0.0f}});
    return clip;
}

}  // namespace CaptionClips

/*
 * Builds the two standard window clips on first use and hands the same constant clips to every
 * window after that. AddTo puts them on a window's object, reusing the components it already has.
 */
#include "engine/ui/WindowClips.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Window.h"

namespace engine::ui::WindowClips {

std::shared_ptr<const AnimationClip> PanelFallDown() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto made = std::make_shared<AnimationClip>(Window::kOpenClip, 0.4f);
        // With a fall height of 320 the keys are 320, then -19.2 at 0.22 s, 6.4 at 0.32 s and 0 at
        // 0.4 s, so the window ends exactly at rest.
        made->AddTrack(AnimatedProperty::AnchoredPositionY, {{0.0f, kFallHeight},
                                                             {0.22f, -0.06f * kFallHeight},
                                                             {0.32f, 0.02f * kFallHeight},
                                                             {0.4f, 0.0f}});
        // The fade ends at 0.15 s, while the fall still runs.
        made->AddTrack(AnimatedProperty::GroupAlpha, {{0.0f, 0.0f}, {0.15f, 1.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> FadeOut() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto made = std::make_shared<AnimationClip>(Window::kCloseClip, 0.25f);
        made->AddTrack(AnimatedProperty::GroupAlpha, {{0.0f, 1.0f}, {0.25f, 0.0f}});
        return made;
    }();
    return clip;
}

Animation& AddTo(GameObject& window) {
    if (window.GetComponent<CanvasGroup>() == nullptr) {
        window.AddComponent<CanvasGroup>();
    }
    auto* animation = window.GetComponent<Animation>();
    if (animation == nullptr) {
        animation = window.AddComponent<Animation>();
    }
    animation->AddClip(PanelFallDown());
    animation->AddClip(FadeOut());
    return *animation;
}

}  // namespace engine::ui::WindowClips

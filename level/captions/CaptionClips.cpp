#include "level/captions/CaptionClips.h"

namespace CaptionClips {

std::shared_ptr<const engine::AnimationClip> Praise() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> CounterCaptionFadeOut() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> LevelComplete() {
    return nullptr;
}

}  // namespace CaptionClips

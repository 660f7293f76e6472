#include "level/objectives/ObjectiveClips.h"

namespace ObjectiveClips {

std::shared_ptr<const engine::AnimationClip> Bump() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> Glow() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> Tick() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> GreenTilesCounterBg() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> GreenTilesCounterBgBack() {
    return nullptr;
}

}  // namespace ObjectiveClips

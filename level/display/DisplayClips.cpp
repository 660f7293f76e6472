#include "level/display/DisplayClips.h"

namespace DisplayClips {

std::shared_ptr<const engine::AnimationClip> MovesPulse() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> StarAppear() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> PointsCaptionRise() {
    return nullptr;
}

}  // namespace DisplayClips

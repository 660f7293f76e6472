#include "level/buttons/ButtonClips.h"

namespace ButtonClips {

std::shared_ptr<const engine::AnimationClip> MenuRefuse() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> PowerupReminder() {
    return nullptr;
}
std::shared_ptr<const engine::AnimationClip> TutorialTipDownBack() {
    return nullptr;
}

}  // namespace ButtonClips

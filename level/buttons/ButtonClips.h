#pragma once

#include <memory>

#include "engine/render/AnimationClip.h"

// The clips of the level's buttons, for whoever builds their objects.
namespace ButtonClips {

// "menuRefuse": the menu button shakes its head (a press while the board is busy); 0.3 s.
std::shared_ptr<const engine::AnimationClip> MenuRefuse();
// "PowerupReminder": a powerup button wobbles to catch an idle player's eye, over and over;
// its first pose is the button at rest. 1.2 s a round.
std::shared_ptr<const engine::AnimationClip> PowerupReminder();
// "tutorialTipDownBack": the skip button bobs and shrinks away as it fades; 0.35 s.
std::shared_ptr<const engine::AnimationClip> TutorialTipDownBack();

}  // namespace ButtonClips

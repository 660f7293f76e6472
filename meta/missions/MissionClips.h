#pragma once

#include <memory>
#include <string>

#include "engine/render/AnimationClip.h"

// The missions' clips: a present's jump as the bar reaches its threshold, the rewards popup's
// background and present coming and going, a reward's bounce as it lands in the row and the
// burst where it reaches its counter.
namespace MissionClips {

inline const std::string kPresentJump = "missionPresentJump";
inline const std::string kArrival = "missionRewardArrival";

// The indicator's present: up, squashed, settled; 0.45 s.
std::shared_ptr<const engine::AnimationClip> PresentJump();
// The popup's background: fades in and swells, then glows on; 1.2 s, so that it still plays
// when the first reward leaves the present.
std::shared_ptr<const engine::AnimationClip> BackgroundShow();
// Fades out as it grows a little; 0.3 s.
std::shared_ptr<const engine::AnimationClip> BackgroundHide();
// The present pops up from nothing and settles; 0.6 s.
std::shared_ptr<const engine::AnimationClip> PresentShow();
// The present swells and shrinks away; 0.35 s.
std::shared_ptr<const engine::AnimationClip> PresentHide();
// A reward landing in its place; 0.25 s.
std::shared_ptr<const engine::AnimationClip> RewardLand();
// A burst of light that grows and fades; 0.6 s.
std::shared_ptr<const engine::AnimationClip> Arrival();

}  // namespace MissionClips

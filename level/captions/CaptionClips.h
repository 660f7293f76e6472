#pragma once

#include <memory>

#include "engine/render/AnimationClip.h"

// The clips of the captions over the board, for whoever builds their objects.
namespace CaptionClips {

// "praiseCaption": the praise word pops up, holds and fades within its 2 s.
std::shared_ptr<const engine::AnimationClip> Praise();
// "counterCaptionFadeOut": the countdown digit fades out; 0.4 s.
std::shared_ptr<const engine::AnimationClip> CounterCaptionFadeOut();
// "levelComplete": the level-complete caption drops in, holds and leaves; 3 s.
std::shared_ptr<const engine::AnimationClip> LevelComplete();

}  // namespace CaptionClips

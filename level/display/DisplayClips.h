#pragma once

#include <memory>

#include "engine/render/AnimationClip.h"

// The clips of the level's moves, points and stars display, for whoever builds its objects.
namespace DisplayClips {

// "MovesPulse": the moves panel swells and settles, over and over; 0.6 s a beat. Its first
// pose is the panel at rest.
std::shared_ptr<const engine::AnimationClip> MovesPulse();
// "starAppear": a won star pops up from nothing, overshoots and settles; its particles start
// halfway (the event calls the star's StartParticles); 0.5 s.
std::shared_ptr<const engine::AnimationClip> StarAppear();
// "pointsCaptionRise": a points caption floats up a unit and fades out; 1 s.
std::shared_ptr<const engine::AnimationClip> PointsCaptionRise();

}  // namespace DisplayClips

#pragma once

#include <memory>

namespace engine {
class Engine;
class GameObject;
class Transform;
struct AnimationClip;
}  // namespace engine

// The level-failed window as the player sees it, in the lives windows' style: a parchment panel
// under the level's title ribbon with "Level failed", a row of five heart slots (the full hearts
// over them, the countdown to the next life written in the first empty one), or in their place
// the infinity sign with the time left of unlimited lives; under them the green try-again button
// alone, or beside it the blue video offer of three more moves; the close button leads to the
// map.
namespace LevelFailedLook {

// The window under `parent` (a canvas or a widget covering it), switched off, its references
// to its own parts set; the get-lives and start windows are the scene's to set.
engine::GameObject* Build(engine::Engine& engine, engine::Transform& parent);

// A heart that refills pops in: it swells from nothing past its size and settles, 0.35 s.
std::shared_ptr<const engine::AnimationClip> HeartApear();

}  // namespace LevelFailedLook

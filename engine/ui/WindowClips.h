#pragma once

#include <memory>

#include "engine/render/AnimationClip.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace engine::ui {

// The two standard clips of a window (see Window), ready for any window object; they move its
// RectTransform (a window rests at anchored y 0) and fade its CanvasGroup.
namespace WindowClips {

// How far above its place a window starts its fall, in reference pixels.
inline constexpr float kFallHeight = 320.0f;

// "panelFallDown": falls from kFallHeight above, overshoots a little, bounces back and
// settles, fading in on the way; 0.4 s.
std::shared_ptr<const AnimationClip> PanelFallDown();
// "fadeOut": fades out; 0.25 s.
std::shared_ptr<const AnimationClip> FadeOut();

// Gives the window object the two clips: an Animation (added when it has none) and a
// CanvasGroup for the fades (likewise).
Animation& AddTo(GameObject& window);

}  // namespace WindowClips

}  // namespace engine::ui

#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The tutorial's object as a scene holds it: the tips' driver and its overlay on one object,
// with the hand and the two balloons (each with its eleven guides, its writing and its
// tap-anywhere mark), and the templates of the darkening's pieces. The level scene builds one;
// the map will build its own for its tutorial.
namespace TutorialScene {

// The templates of the darkening, one dark unit square each.
inline const std::string kOverlayTemplate = "Tutorial/Overlay";
inline const std::string kOverlayOTemplate = "Tutorial/OverlayO";
inline const std::string kOverlayCTemplate = "Tutorial/OverlayC";
inline const std::string kOverlayLTemplate = "Tutorial/OverlayL";
inline const std::string kOverlayITemplate = "Tutorial/OverlayI";
inline const std::string kOverlayIITemplate = "Tutorial/OverlayII";
inline const std::string kOverlayCorner1Template = "Tutorial/OverlayCorner1";
inline const std::string kOverlayCircleTemplate = "Tutorial/OverlayCircle";

// A balloon at full scale, in world units: the bubble beside its guide, and the bubble's
// writing area.
inline constexpr engine::Vector2 kBalloonSize{5.6f, 2.0f};
inline constexpr engine::Vector2 kBubbleSize{4.3f, 1.9f};
inline constexpr float kBubbleOffset = 0.65f;  // towards the side away from the guide
inline constexpr engine::Vector2 kWritingArea{3.5f, 1.5f};
inline constexpr float kGuideSize = 1.8f;
inline constexpr float kGuideOffset = 1.9f;  // towards the guide's side
inline constexpr float kTapMarkSize = 0.55f;
// The hand's picture is this many cells large, its fingertip on the cell's centre.
inline constexpr float kHandSize = 1.4f;

// Registering twice changes nothing.
void RegisterTemplates(engine::Engine& engine);
// The object "Tutorial" with its Tutorial and TutorialOverlay, everything switched off.
engine::GameObject* Build(engine::Engine& engine);

}  // namespace TutorialScene

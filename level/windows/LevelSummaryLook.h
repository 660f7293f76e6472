#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

// How the level summary looks: a parchment panel under its title ribbon with the three big
// stars in their sockets, the points, the best score with the level's small best stars, the two
// new-record badges and the old score, the mission indicator on its card beside them, and the
// continue button; built in code for the level scene and the check scenes alike.
namespace LevelSummaryLook {

// The star that flies from the summary to the mission indicator (a StarMissionTrail).
inline const std::string kStarTrailTemplate = "Level/StarMissionTrail";
// The big stars' appear clip.
inline const std::string kStarAppearClip = "summaryStarAppear";

// The trail's template; registering again changes nothing. Build registers it.
void RegisterTemplates(engine::Engine& engine);

// The window (its WindowLevelSummary) under `parent`, a widget covering the screen, switched
// off. Its mission indicator pays through the level's rewards popup, which the window finds
// as it is prepared.
engine::GameObject* Build(engine::Engine& engine, engine::Transform& parent);

}  // namespace LevelSummaryLook

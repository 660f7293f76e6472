#pragma once

namespace engine {
class Engine;
}
class GameController;

// The level scene "CoreGame" put together in code: the level controller and the board, the
// background layer, both layouts' panels with their widgets (moves, points and bar with its
// stars, objective slots, menu and powerup buttons, tooltips, bumpers), the level-complete
// caption, the level's canvas with its safe area, covers, dimming overlay, skip button and
// windows, and the templates the controller spawns. Every scene-wired field of the controller
// is set here; the controller resolves its widgets from them as the build closes.
namespace LevelScene {

// The templates the level scene makes copies of: the controller's tokens and captions and the
// level backgrounds. Registering twice changes nothing.
void RegisterTemplates(engine::Engine& engine);

// Builds the scene's objects and returns its level controller. The level itself is loaded
// later, at the scene's start (GameController::StartLevel).
GameController& Build(engine::Engine& engine);

}  // namespace LevelScene

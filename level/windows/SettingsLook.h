#pragma once

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class WindowSettings;

// The look of the level's settings window: a parchment panel under the ribbon with the level's
// number, the close button on its corner, a row for the sound effects and one for the music
// (each its icon, its name and its switch), and the red button that leaves the level; fitted
// whole to the screen in portrait and in landscape. Builds the window under `parent` (a canvas
// or a widget covering the screen), switched off, with both switches telling the window of
// their changes; the caller links it to its give-up window.
namespace SettingsLook {

WindowSettings* Build(engine::Engine& engine, engine::Transform& parent);

}  // namespace SettingsLook

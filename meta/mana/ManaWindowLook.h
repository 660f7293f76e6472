#pragma once

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class WindowBuyMana;
class WindowBuyManaCG;

// The look of the mana windows, the same in the map and in the level scene: a parchment panel
// with the "Mana" ribbon and three cards, one per pack, each with its potions, how much mana it
// holds, its discount ribbon and the green button with its price in coins; the close button on
// the panel's corner. The panel keeps its design size fitted to the screen. Each builder puts a
// window under `parent` (a canvas or a widget covering the screen), switched off; the caller
// links it to its start-level window and its shop.
namespace ManaWindowLook {

WindowBuyMana* BuildMapWindow(engine::Engine& engine, engine::Transform& parent);
WindowBuyManaCG* BuildLevelSceneWindow(engine::Engine& engine, engine::Transform& parent);

}  // namespace ManaWindowLook

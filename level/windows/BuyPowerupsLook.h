#pragma once

#include <array>
#include <string>

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class WindowBuyPowerups;
class WindowBuyPowerupsNew;

// The look of the level's powerup purchase windows: a parchment panel under a ribbon with the
// close button on its corner, fitted whole to the screen in portrait and in landscape. Each
// builder puts its window under `parent` (a canvas or a widget covering the screen), switched
// off; the caller links it to its shop.
namespace BuyPowerupsLook {

// The powerups' pictures by id - 1, the ones on their buttons.
inline const std::array<std::string, 5> kPowerupSprites = {
    "Level/hammer", "Level/shuffler", "Level/infuse", "Level/clonner", "Level/rainbow"};

// The pack window: the powerup's name on the ribbon and three cards, each with the powerup's
// picture, its pieces, its discount ribbon and the green button with its price in coins.
WindowBuyPowerupsNew* Build(engine::Engine& engine, engine::Transform& parent);
// The counter window: the powerup's picture, the pieces chosen between the minus and plus
// buttons, and the green button with the price in coins.
WindowBuyPowerups* BuildCounterWindow(engine::Engine& engine, engine::Transform& parent);

}  // namespace BuyPowerupsLook

#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The map's shop with the windows and counters around it, for playing them in the window
// before the map exists: on a plain map-coloured screen the map's lives and coins counters,
// the overlay with its lives and coins strip and shop bag, the shop, which opens at the start (once
// the store is ready), the map's out-of-lives window, the extra-life window and the information
// window that reports a failed store purchase. The store is the game's own (in the window its test
// dialog asks before a purchase goes through), and what is bought goes into the player's profile.
//
// The player starts out of lives, as after losing the last one (in memory, as the lives check
// scene does), so that the lives counter's plus opens the out-of-lives window, which sends a
// player short of coins to the shop and takes them back; the coins counter's plus opens the
// shop. The key S opens the shop again once it is closed.
//
//     quillmere --scene Shop
namespace CheckShop {

inline const std::string kShop = "Shop";
inline constexpr engine::Key kShopKey = engine::Key::S;
// The shop opens as soon as the store is ready, or this many game seconds after the start.
inline constexpr double kStoreWaitSeconds = 1.0;

void Register(engine::Engine& engine);

}  // namespace CheckShop

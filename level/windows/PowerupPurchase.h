#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "meta/shop/ShopPacks.h"

namespace engine {
class GameObject;
}

// What the level's two powerup purchase windows share: the packs of each powerup from the
// constants table, the powerup's name, the purchase itself and the way to the shop when the
// coins are short. Powerups are named by their id, 1 hammer to 5 rainbow. Main thread only.
namespace PowerupPurchase {

inline constexpr int kPowerups = 5;
inline constexpr int kPacks = 3;

// The names the windows show, localised, by id - 1.
inline const std::array<std::string, kPowerups> kNames = {"Hammer", "Shuffler", "Infuse", "Clonner",
                                                          "Rainbow"};

// A powerup id the windows sell (1..5).
inline bool IsPowerup(int id) {
    return id >= 1 && id <= kPowerups;
}
// Pack 0..2 of powerup `id`: its pieces, its price in coins and its discount label's percent.
ShopPacks::Pack Pack(int id, int pack);

// The player holds at least `price` coins.
bool CanAfford(int32_t price);
// `count` pieces of powerup `id` for `price` coins: the profile gains them and pays, is saved,
// the sync queue hears of both changes, both rows of the level's powerup buttons show the new
// count and the analytics hear of the purchase.
void Buy(int id, int32_t count, int32_t price);
// The player is short of coins: the analytics hear of it and the shop (a ShopWindowLink on
// `shopWindow`, when the scene has one) opens with `backWindow` to bring back when it closes.
void SendToShop(engine::GameObject* shopWindow, engine::GameObject* backWindow);
// The pack's discount label: "5% Discount" in the player's language with its 5 replaced by
// `discount`, or nothing for a pack without one.
std::string DiscountText(int discount);
// The interface click, without priority.
void PlayClick();

}  // namespace PowerupPurchase

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The packs the shop sells for coins, from the constants table: fifteen powerup packs (pack
// i is powerup i / 3 in the profile's order, at tier i % 3) and three mana packs.
namespace ShopPacks {

struct Pack {
    int32_t count = 0;     // powerups or mana
    int32_t price = 0;     // coins
    int32_t discount = 0;  // percent, as shown
};

// How the analytics name each powerup bought here.
inline constexpr std::array<std::string_view, 5> kPowerupAnalyticsTypes = {
    "Hammer", "Shuffler", "Infuse", "Clonner", "Rainbower"};

// Pack 0..14.
Pack PowerupPack(int offer);
// Pack 0..2.
Pack ManaPack(int offer);

}  // namespace ShopPacks

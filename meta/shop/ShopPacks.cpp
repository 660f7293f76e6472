/*
 * Looks up a shop pack's count, price and discount in the constants table. Both lookups index by
 * `offer` without checking its range, so the caller must keep to the ranges in the header.
 */
#include "meta/shop/ShopPacks.h"

#include "common/Constans.h"

namespace ShopPacks {

namespace {

// References to one powerup's three tables, read side by side at the same tier.
struct Tiers {
    const std::array<int32_t, 3>& counts;
    const std::array<int32_t, 3>& prices;
    const std::array<int32_t, 3>& discounts;
};

const std::array<Tiers, 5>& PowerupTiers() {
    // The order decides which powerup a pack number means, and kPowerupAnalyticsTypes follows the
    // same one.
    static const std::array<Tiers, 5> tiers = {{
        {Constans::powerupHammerMultiplers, Constans::powerupHammerPrices,
         Constans::powerupHammerDiscounts},
        {Constans::powerupShufflerMultiplers, Constans::powerupShufflerPrices,
         Constans::powerupShufflerDiscounts},
        {Constans::powerupInfuseMultiplers, Constans::powerupInfusePrices,
         Constans::powerupInfuseDiscounts},
        {Constans::powerupClonnerMultiplers, Constans::powerupClonnerPrices,
         Constans::powerupClonnerDiscounts},
        {Constans::powerupRainbowMultiplers, Constans::powerupRainbowPrices,
         Constans::powerupRainbowDiscounts},
    }};
    return tiers;
}

}  // namespace

Pack PowerupPack(int offer) {
    // Pack 7 is row 7 / 3 = 2, infuse, at tier 7 % 3 = 1, its middle pack.
    const Tiers& tiers = PowerupTiers()[static_cast<size_t>(offer / 3)];
    const auto tier = static_cast<size_t>(offer % 3);
    return {tiers.counts[tier], tiers.prices[tier], tiers.discounts[tier]};
}

Pack ManaPack(int offer) {
    const auto at = static_cast<size_t>(offer);
    return {Constans::manaMultiplers[at], Constans::manaPrices[at], Constans::manaDiscounts[at]};
}

}  // namespace ShopPacks

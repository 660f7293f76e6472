#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/sync/TQD.h"

struct Profile;
struct SpecialOffer;
struct StandardOffer;

// What one store purchase pays the player, as the changes the sync queue hears of, in the
// order it hears them: ad removal first (also when it was owned already), then the coins, then
// each powerup of an offer; and whether it marks the running special offer bought.
struct PurchaseGrant {
    std::vector<std::pair<TQD, int32_t>> changes;
    bool marksOfferBought = false;

    static PurchaseGrant ForCoinPack(const StandardOffer& pack);
    // `running`: the offer is the one the player's profile runs now.
    static PurchaseGrant ForSpecialOffer(const SpecialOffer& offer, bool running);

    // Adds it to `profile` (counts stop at the largest number they hold) and reports each
    // change to the sync queue. The caller saves.
    void Apply(Profile& profile) const;
    // Takes back from the sync queue what Apply reported, for a grant that could not be kept.
    void WithdrawReports() const;
};

/*
 * Turns a coin pack or special offer into a list of typed changes, then plays that list into the
 * profile and the sync queue together. WithdrawReports replays the same list negated, so it
 * cancels Apply only if changes wasn't altered in between. It leaves the profile alone, which the
 * caller has to restore.
 */
#include "app/store/PurchaseGrant.h"

#include <algorithm>
#include <limits>

#include "app/Profile.h"
#include "app/store/SpecialOffer.h"
#include "app/store/StandardOffer.h"
#include "app/sync/DatabaseManager.h"

namespace {

constexpr int32_t kFirstPowerupItem = 1;  // SPECIAL_OFFER_ITEM_TYPE::PWP_HAMMER
constexpr int32_t kLastPowerupItem = 5;   // SPECIAL_OFFER_ITEM_TYPE::PWP_RAINBOW

int32_t Capped(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The sum is made in 64 bits, then clamped: 2147483000 coins plus 1000 stops at 2147483647 instead
// of overflowing.
void AddCapped(int32_t& count, int32_t amount) {
    count = Capped(int64_t{count} + amount);
}

}  // namespace

PurchaseGrant PurchaseGrant::ForCoinPack(const StandardOffer& pack) {
    PurchaseGrant grant;
    if (pack.removeAds) {
        grant.changes.emplace_back(TQD::REMOVEADS, 1);
    }
    grant.changes.emplace_back(TQD::COINS, pack.goldValue);
    return grant;
}

PurchaseGrant PurchaseGrant::ForSpecialOffer(const SpecialOffer& offer, bool running) {
    PurchaseGrant grant;
    if (offer.removeAds) {
        grant.changes.emplace_back(TQD::REMOVEADS, 1);
    }
    grant.changes.emplace_back(TQD::COINS, offer.goldValue);
    for (const SpecialOfferItem& item : offer.specialItems) {
        // Only the five powerups are items; anything else in the data is skipped.
        if (item.item >= kFirstPowerupItem && item.item <= kLastPowerupItem) {
            // Item numbers start at 1, so item 3 becomes POWERUP1 + 2. This needs the five POWERUP
            // values to be consecutive in TQD, as does the index taken in Apply.
            grant.changes.emplace_back(
                static_cast<TQD>(static_cast<int32_t>(TQD::POWERUP1) + item.item - 1), item.value);
        }
    }
    grant.marksOfferBought = running;
    return grant;
}

void PurchaseGrant::Apply(Profile& profile) const {
    DatabaseManager& sync = DatabaseManager::instance();
    for (const auto& [kind, amount] : changes) {
        switch (kind) {
            case TQD::REMOVEADS:
                profile.removeAds = true;
                break;
            case TQD::COINS:
                AddCapped(profile.coins, amount);
                break;
            case TQD::POWERUP1:
            case TQD::POWERUP2:
            case TQD::POWERUP3:
            case TQD::POWERUP4:
            case TQD::POWERUP5:
                AddCapped(profile.powerups[static_cast<size_t>(
                              static_cast<int32_t>(kind) - static_cast<int32_t>(TQD::POWERUP1))],
                          amount);
                break;
            case TQD::MANA:
                AddCapped(profile.mana, amount);
                break;
        }
        // The queue gets the full amount even where the profile's count was capped.
        sync.DeltaEvent(kind, amount);
    }
    if (marksOfferBought) {
        profile.specialOfferBought = true;
    }
}

// Goes through the changes last to first, so a grant of 500 coins is followed by -500. Negating in
// 64 bits keeps the smallest int32_t from overflowing.
void PurchaseGrant::WithdrawReports() const {
    DatabaseManager& sync = DatabaseManager::instance();
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        sync.DeltaEvent(change->first, Capped(-int64_t{change->second}));
    }
}

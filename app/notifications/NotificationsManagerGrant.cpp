/*
 * Adds pushed rewards to the player's stocks. Each reward of a known type changes the profile in
 * memory and raises a delta event with the same count; the save comes once, after the loop.
 */
#include <cstdint>
#include <limits>

#include "app/AnalyticsManager.h"
#include "app/ProfileManager.h"
#include "app/notifications/NotificationsManager.h"
#include "app/sync/DatabaseManager.h"

namespace {

// A pushed count is at most a million; a stock near the top still must not wrap.
int32_t AddSaturated(int32_t stock, int32_t count) {
    // Widened before adding: 2147483647 + 1 would overflow in 32 bits, but here it is held and
    // then cut to 2147483647.
    const int64_t sum = static_cast<int64_t>(stock) + count;
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

void NotificationsManager::GrantRewards(const std::vector<NotificationRewardItem>& rewards) {
    Profile& profile = ProfileManager::instance().profile;
    DatabaseManager& database = DatabaseManager::instance();
    for (const NotificationRewardItem& reward : rewards) {
        const int32_t kind = static_cast<int32_t>(reward.type);
        if (kind >= static_cast<int32_t>(NOTIFICATION_REWARD_TYPE::PWP_HAMMER) &&
            kind <= static_cast<int32_t>(NOTIFICATION_REWARD_TYPE::PWP_RAINBOW)) {
            // Kinds count from 1 and slots from 0, so kind 5 uses slot 4 and POWERUP1 + 4; both
            // enums must keep their power-ups consecutive and in slot order.
            const size_t slot = static_cast<size_t>(kind - 1);
            profile.powerups[slot] = AddSaturated(profile.powerups[slot], reward.count);
            database.DeltaEvent(static_cast<TQD>(static_cast<int32_t>(TQD::POWERUP1) + kind - 1),
                                reward.count);
        } else if (reward.type == NOTIFICATION_REWARD_TYPE::COINS) {
            profile.coins = AddSaturated(profile.coins, reward.count);
            database.DeltaEvent(TQD::COINS, reward.count);
            AnalyticsManager::LogClaimNotificationRewardGold(reward.count);
        }
    }
    // Reached for an empty list too.
    ProfileManager::instance().Save();
}

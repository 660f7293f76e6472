#pragma once

#include <cstdint>

#include "common/RewardTypes.h"

// One reward carried by a push notification that the player opened: a kind and how many. The
// application object keeps the list until a screen grants it.
struct NotificationRewardItem {
    NOTIFICATION_REWARD_TYPE type = NOTIFICATION_REWARD_TYPE::COINS;
    int32_t count = 0;

    bool operator==(const NotificationRewardItem&) const = default;
};

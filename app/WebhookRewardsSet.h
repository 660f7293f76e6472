#pragma once

#include <vector>

#include "app/WebhookRewardItem.h"

// One accepted social-post payout waiting in the profile to be granted, rewards in reply order.
struct WebhookRewardsSet {
    std::vector<WebhookRewardItem> rewards;

    bool operator==(const WebhookRewardsSet&) const = default;
};

#pragma once

#include <cstdint>

// One reward of a social-post payout: a WEBHOOK_REWARD_TYPE value and how many. The kind stays
// a plain number, as the profile file stores it, so a value outside the enumeration read from a
// file is kept as it is instead of being cast into one.
struct WebhookRewardItem {
    int32_t type = 0;
    int32_t count = 0;

    bool operator==(const WebhookRewardItem&) const = default;
};

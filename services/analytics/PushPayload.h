#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/PushHandlers.h"

namespace services::analytics {

// One push as the desktop's push inbox carries it: a JSON object
//
//     {"title": "A gift for you", "text": "Open the game to collect it",
//      "receivedOnly": false,
//      "data": {"hasReward": "true", "rewardsCount": "1",
//               "rewardType1": "COINS", "rewardCount1": "200"}}
//
// Every member may be left out: title and text are empty, "receivedOnly" false (the player
// opened the push) and "data" empty. The data's values are texts, as a push service sends
// them; an entry whose value is anything else cannot be read and is left out, so a reward the
// game looks for there is missing. Members of other names are ignored.
struct PushPayload {
    PushMessage message;
    // Only received (it arrived while the game ran), not opened by the player.
    bool receivedOnly = false;
    // The data entries left out because their values are not texts.
    std::vector<std::string> unreadableKeys;

    // Nothing when `json` is not such an object (not JSON, not an object, or a title, text,
    // "receivedOnly" or "data" of the wrong kind); `error` then says why.
    static std::optional<PushPayload> Read(std::string_view json, std::string* error = nullptr);
};

}  // namespace services::analytics

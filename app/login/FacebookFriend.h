#pragma once

#include <cstdint>
#include <string>

// A friend on the friends leaderboard, or the player's own entry.
struct FacebookFriend {
    std::string id;        // the friend's social-network id
    int32_t maxLevel = 0;  // highest level passed
    std::string name;
    bool isMe = false;  // the entry stands for the player
};

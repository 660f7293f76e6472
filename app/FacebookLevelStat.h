#pragma once

#include <cstdint>
#include <string>

// One friend's result on the level a window shows, as the per-level friend list holds it.
struct FacebookLevelStat {
    std::string id;  // the friend's social-network id
    std::string name;
    int32_t score = 0;
    bool isMe = false;
    // The picture to show: a sprite path, empty for none.
    std::string sprite;
};

#pragma once

#include <cstdint>
#include <string>

// A friend's result on one level, as the level windows' friend list shows it.
struct FacebookLevelStat {
    std::string id;
    std::string name;
    int32_t score = 0;
    bool isMe = false;
    std::string sprite;  // the picture to show; empty for none
};

#pragma once

#include <cstdint>

// The kinds of change the sync queue sums up between two exchanges with the server, one
// pending counter each (TransactionsQueue). The values travel in the cloud payloads.
enum class TQD : int32_t {
    COINS = 0,
    MANA = 1,
    // Hammer, shuffler, infuse, clonner, rainbow: the profile's powerups[0..4].
    POWERUP1 = 2,
    POWERUP2 = 3,
    POWERUP3 = 4,
    POWERUP4 = 5,
    POWERUP5 = 6,
    // An ad-removal purchase reports +1.
    REMOVEADS = 7,
};

#pragma once

#include <cstdint>

// The reward kinds of the shops, chests, calendars, missions, notifications and the
// social-post hook. They share their numbers so a reward can pass from one to another by
// value: the five powerups in the order of the profile's powerup counts, then coins, mana
// and unlimited lives where the giver has them.

enum class SPECIAL_OFFER_ITEM_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
};

enum class CHEST_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    COINS = 6,
    MANA = 7,
};

enum class DAYLY_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    COINS = 6,
    MANA = 7,
    UNLIMITED_LIVES = 8,
};

enum class MISSION_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    COINS = 6,
    MANA = 7,
    UNLIMITED_LIVES = 8,
};

enum class NOTIFICATION_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    COINS = 6,
    MANA = 7,
    UNLIMITED_LIVESx6h = 8,
};

enum class WEBHOOK_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    COINS = 6,
    MANA = 7,
    UNLIMITED_LIVESx6h = 8,
};

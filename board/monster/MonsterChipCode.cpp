/*
 * Packs a carried chip into one integer and unpacks it again. The marks choose the base, a thief's
 * counter fills the ten-thousands and the id the rest, so a thief's id must lie between 1 and 9999
 * to come back unchanged.
 */
#include "board/monster/MonsterChipCode.h"

#include <algorithm>

#include "board/Chip.h"

int32_t MonsterChipCode::Encode(int32_t id, bool isMushroom, bool isThief, int32_t thiefCounter) {
    // A counter of 10 would add 100000 and push a plain thief into the range of the mushroom
    // thieves.
    const int32_t counter = kCounterUnit * std::clamp(thiefCounter, 0, kMaxCounter);
    if (isMushroom && isThief) {
        // Both marks travel: a mushroom that is a thief is put back as both.
        return id + kMushroomThief + counter;
    }
    if (isThief) {
        return id + kThief + counter;
    }
    if (isMushroom) {
        return id + kMushroom;
    }
    return id;
}

int32_t MonsterChipCode::Encode(const Chip& chip) {
    return Encode(chip.id, chip.isMushroom, chip.isThief, chip.thiefCounter);
}

MonsterChipCode MonsterChipCode::Decode(int32_t code) {
    MonsterChipCode chip;
    // Ranges are tested from the highest down, since a larger code also passes the smaller tests.
    // Thief 105 with counter 4 is 240105: 240105 % 200000 = 40105, which / 10000 gives 4, and
    // 240105 % 10000 = 105.
    if (code > kMushroomThief) {
        chip.isMushroom = true;
        chip.isThief = true;
        chip.thiefCounter = (code % kMushroomThief) / kCounterUnit;
        chip.id = code % kCounterUnit;
    } else if (code > kThief) {
        chip.isThief = true;
        chip.thiefCounter = (code % kThief) / kCounterUnit;
        chip.id = code % kCounterUnit;
    } else if (code > kMushroom) {
        chip.isMushroom = true;
        chip.id = code - kMushroom;
    } else {
        chip.id = code;
    }
    return chip;
}

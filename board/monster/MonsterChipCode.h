#pragma once

#include <cstdint>

class Chip;

// A chip carried in one integer while a monster's attack holds it (the robber's flying copy,
// the gnome's swap): its kind and its mushroom and thief marks with the thief's counter. The
// code lives only as long as the attack; it is never stored.
//
//   a mushroom                 id + 100000
//   a thief                    id + 200000 + 10000 x counter
//   a mushroom that is a thief id + 300000 + 10000 x counter
//   any other chip             id
//
// A counter is carried from 0 to 9: a thief counting more comes back with 9.
struct MonsterChipCode {
    static constexpr int32_t kMushroom = 100000;
    static constexpr int32_t kThief = 200000;
    static constexpr int32_t kMushroomThief = 300000;
    static constexpr int32_t kCounterUnit = 10000;
    static constexpr int32_t kMaxCounter = 9;

    int32_t id = 0;
    bool isMushroom = false;
    bool isThief = false;
    int32_t thiefCounter = 0;

    static int32_t Encode(int32_t id, bool isMushroom, bool isThief, int32_t thiefCounter);
    static int32_t Encode(const Chip& chip);
    static MonsterChipCode Decode(int32_t code);

    bool operator==(const MonsterChipCode&) const = default;
};

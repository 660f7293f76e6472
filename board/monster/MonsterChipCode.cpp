#include "board/monster/MonsterChipCode.h"

int32_t MonsterChipCode::Encode(int32_t, bool, bool, int32_t) {
    return 0;
}

int32_t MonsterChipCode::Encode(const Chip&) {
    return 0;
}

MonsterChipCode MonsterChipCode::Decode(int32_t) {
    return {};
}

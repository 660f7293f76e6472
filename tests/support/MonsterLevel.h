#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "level/LevelDefinition.h"

namespace testing_support {

// A level in the board text form with a monster: its parameters (type, row, column, health,
// moves between attacks, death type, avatar) and its 2 x 2 block covered. A bad text fails
// the test.
LevelDefinition MonsterLevel(std::string_view text, std::array<int32_t, 7> params);

}  // namespace testing_support

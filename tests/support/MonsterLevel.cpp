/*
 * Parses a board text and, when that succeeds, adds a monster and marks the 2 x 2 block at its row
 * and column; a text that does not parse gives a default level.
 */
#include "tests/support/MonsterLevel.h"

#include <gtest/gtest.h>

#include "board/BoardText.h"

namespace testing_support {

LevelDefinition MonsterLevel(std::string_view text, std::array<int32_t, 7> params) {
    engine::Result<LevelDefinition> parsed = BoardText::Parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    // EXPECT_TRUE records the failure but does not leave the function, so this return keeps
    // value() from being asked of a failed result.
    if (!parsed.ok()) {
        return LevelDefinition();
    }
    LevelDefinition level = parsed.value();
    level.haveMonster = true;
    level.monsterParams = params;
    // Row 3 and column 4 cover (3,4), (3,5), (4,4) and (4,5); a cell for which At gives null is
    // skipped.
    for (int r = params[1]; r <= params[1] + 1; ++r) {
        for (int c = params[2]; c <= params[2] + 1; ++c) {
            if (bool* covered = level.monsterTile.At(r, c)) {
                *covered = true;
            }
        }
    }
    return level;
}

}  // namespace testing_support

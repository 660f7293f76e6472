/*
 * Damages a level that passes LevelCheck::Run and compares the problems that come back. The first
 * test runs a table with one damage per row, the second puts accepted values at the ends of their
 * ranges, and the third breaks several fields at once to pin the order and number of reports. Each
 * level starts from SoundLevel, so a reported problem comes from the change the test made to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level/LevelCheck.h"
#include "tests/level/LevelSamples.h"

namespace {

using level_test::SoundLevel;

// One row of the refusal table. The field must equal that of the first problem exactly, while the
// text need only occur somewhere in its message, so a row can quote just the offending value.
struct Case {
    const char* name;
    // Takes the level by reference so that a row can edit one cell or replace the whole level, as
    // the first row does.
    std::function<void(LevelDefinition&)> change;
    const char* field;
    const char* text;  // part of the problem's text
};

// Joins the messages one per line for the output of a failed check; an empty list gives an empty
// string.
std::string Texts(const std::vector<LevelCheck::Problem>& problems) {
    std::string all;
    for (const auto& p : problems) {
        all += p.text + "\n";
    }
    return all;
}

TEST(LevelCheck, RefusesEachValueTheBoardCannotUseNamingTheField) {
    // A change may upset more than one rule: boardDim = 17 leaves the grids at 8 x 8, whereas
    // SoundLevel(7) resizes them along with the board. Since only the first problem is compared,
    // the size of the board has to be reported ahead of any grid that disagrees with it.
    const std::vector<Case> cases = {
        {"board too small", [](LevelDefinition& l) { l = SoundLevel(7); }, "boardDim",
         "boardDim is 7, outside 8..16"},
        {"board too large", [](LevelDefinition& l) { l.boardDim = 17; }, "boardDim", "17"},
        {"grid of another size", [](LevelDefinition& l) { l.chipId = Array2D<int32_t>(8, 9, -1); },
         "chipId", "chipId is 8 x 9, not boardDim x boardDim (8 x 8)"},
        {"grid missing", [](LevelDefinition& l) { l.greenTile = {}; }, "greenTile", "0 x 0"},
        {"queue grid of another size",
         [](LevelDefinition& l) {
             l.creatorQueue = {9, 9};
         },
         "creatorQueue", "9 x 9"},
        {"unknown chip 999", [](LevelDefinition& l) { l.chipId(2, 5) = 999; }, "chipId",
         "chipId[2,5] is 999, not a chip kind"},
        {"colour 8 chip", [](LevelDefinition& l) { l.chipId(0, 0) = 8; }, "chipId", "is 8"},
        {"liner of colour 0", [](LevelDefinition& l) { l.chipId(0, 0) = 100; }, "chipId", "100"},
        {"liner of colour 8", [](LevelDefinition& l) { l.chipId(0, 0) = 208; }, "chipId", "208"},
        {"rainbow of a colour", [](LevelDefinition& l) { l.chipId(0, 0) = 402; }, "chipId", "402"},
        {"mushroom of the hedgehog", [](LevelDefinition& l) { l.chipId(0, 0) = 807; }, "chipId",
         "807"},
        {"thief of colour 7", [](LevelDefinition& l) { l.chipId(0, 0) = 817; }, "chipId", "817"},
        {"below random", [](LevelDefinition& l) { l.chipId(0, 0) = -2; }, "chipId", "-2"},
        {"gold layer 4", [](LevelDefinition& l) { l.gooLevel(1, 1) = 4; }, "gooLevel",
         "gooLevel[1,1] is 4, outside 0..3"},
        {"box layer -1", [](LevelDefinition& l) { l.boxLevel(7, 7) = -1; }, "boxLevel", "-1"},
        {"stone layer 4", [](LevelDefinition& l) { l.stoneLevel(0, 3) = 4; }, "stoneLevel", "4"},
        {"chain layer 9", [](LevelDefinition& l) { l.chainLevel(3, 0) = 9; }, "chainLevel", "9"},
        {"jelly without hits", [](LevelDefinition& l) { l.jellyBlobLevel(0, 0) = 100; },
         "jellyBlobLevel", "jellyBlobLevel[0,0] is 100"},
        {"jelly of four hits", [](LevelDefinition& l) { l.jellyBlobLevel(0, 0) = 204; },
         "jellyBlobLevel", "204"},
        {"jelly of colour 7", [](LevelDefinition& l) { l.jellyBlobLevel(0, 0) = 701; },
         "jellyBlobLevel", "701"},
        {"jelly without colour", [](LevelDefinition& l) { l.jellyBlobLevel(0, 0) = 2; },
         "jellyBlobLevel", "is 2"},
        {"queue of a random chip",
         [](LevelDefinition& l) {
             // Entry 0 is valid, so the message has to point at entry 1. The value -1 is accepted
             // in chipId but not in a queue.
             l.creatorQueue(0, 4) = std::vector<int32_t>{1, -1};
         },
         "creatorQueue", "creatorQueue[0,4] entry 1 is -1"},
        {"queue of a thief",
         [](LevelDefinition& l) { l.creatorQueue(0, 4) = std::vector<int32_t>{811}; },
         "creatorQueue", "811"},
        {"queue of nothing",
         [](LevelDefinition& l) { l.creatorQueue(0, 4) = std::vector<int32_t>{0}; }, "creatorQueue",
         "is 0"},
        {"no colours", [](LevelDefinition& l) { l.availableChips.clear(); }, "availableChips",
         "availableChips is empty"},
        {"the hedgehog as a colour",
         [](LevelDefinition& l) {
             // 7 is accepted as a chip in the grid and in a queue, yet it is no colour, so this
             // list has a narrower range than chipId.
             l.availableChips = {1, 7};
         },
         "availableChips", "availableChips[1] is 7, not a colour 1..6"},
        {"colour 0", [](LevelDefinition& l) { l.availableChips = {0}; }, "availableChips", "is 0"},
        {"two slots of one objective",
         [](LevelDefinition& l) {
             // The sound level already uses 1001 in objective1. The later slot is the one blamed,
             // and the earlier one is named in the text.
             l.objective3 = {1001, 10};
         },
         "objective3", "objective3 repeats the objective 1001 of objective1"},
        {"unknown objective",
         [](LevelDefinition& l) {
             l.objective2 = {8, 10};
         },
         "objective2", "objective2 has id 8, not an objective"},
        {"no three-star score", [](LevelDefinition& l) { l.star3 = 0; }, "star3", "star3 is 0"},
        {"chance above 1", [](LevelDefinition& l) { l.bushPropability = 1.5f; }, "bushPropability",
         "bushPropability is 1.5, not a chance from 0 to 1"},
        {"chance not a number", [](LevelDefinition& l) { l.thiefsPropability = NAN; },
         "thiefsPropability", "nan"},
        {"negative chance", [](LevelDefinition& l) { l.mushroomsPropability = -0.1f; },
         "mushroomsPropability", "-0.1"},
        {"no monster type",
         [](LevelDefinition& l) {
             // The flag has to be set in every monster row, because the parameters are ignored
             // without it and the row would then find no problem.
             l.haveMonster = true;
             // The entries are, in order, type, row, column, health, moves between attacks and
             // death type, followed by a seventh that no row here damages. Each monster row spoils
             // one entry and keeps the others valid.
             l.monsterParams = {0, 2, 2, 10, 3, 0, 0};
         },
         "monsterParams", "monsterParams[0] (monster type) is 0, outside 1..9"},
        {"monster type 10",
         [](LevelDefinition& l) {
             l.haveMonster = true;
             l.monsterParams = {10, 2, 2, 10, 3, 0, 0};
         },
         "monsterParams", "is 10"},
        {"monster on the last row",
         [](LevelDefinition& l) {
             l.haveMonster = true;
             // On the 8 x 8 board the rows run from 0 to 7. A block starting at row 7 would also
             // need row 8; row 6 is the last that fits.
             l.monsterParams = {1, 7, 2, 10, 3, 0, 0};
         },
         "monsterParams",
         "monsterParams[1] (row) is 7: the monster's 2 x 2 block leaves the board"},
        {"monster left of the board",
         [](LevelDefinition& l) {
             l.haveMonster = true;
             l.monsterParams = {1, 2, -1, 10, 3, 0, 0};
         },
         "monsterParams", "monsterParams[2] (column) is -1"},
        {"monster with negative health",
         [](LevelDefinition& l) {
             l.haveMonster = true;
             // Health 0 is accepted in the next test, so -1 is the first value below the range.
             l.monsterParams = {1, 2, 2, -1, 3, 0, 0};
         },
         "monsterParams", "monsterParams[3] (health) is -1, below 0"},
        {"monster striking on every board",
         [](LevelDefinition& l) {
             l.haveMonster = true;
             // One move between attacks is the least accepted; 0 lies just under it.
             l.monsterParams = {1, 2, 2, 10, 0, 0, 0};
         },
         "monsterParams", "monsterParams[4] (moves between attacks) is 0, below 1"},
        {"monster of no death type",
         [](LevelDefinition& l) {
             l.haveMonster = true;
             l.monsterParams = {1, 2, 2, 10, 3, 4, 0};
         },
         "monsterParams", "monsterParams[5] (death type) is 4, outside 0..3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so that damage from one row cannot show up in the next.
        LevelDefinition level = SoundLevel();
        c.change(level);
        const auto problems = LevelCheck::Run(level);
        // Stops here when nothing was reported, since front() on an empty vector is undefined.
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front().field, c.field) << Texts(problems);
        EXPECT_NE(problems.front().text.find(c.text), std::string::npos) << Texts(problems);
    }
}

TEST(LevelCheck, AcceptsEveryValueTheBoardKnowsAtTheEdgesOfItsRanges) {
    // Run is called again in the message because the streamed part is evaluated only when the
    // check fails.
    EXPECT_TRUE(LevelCheck::Run(SoundLevel()).empty()) << Texts(LevelCheck::Run(SoundLevel()));
    // 16 is the upper end of the board's range; the default board of 8 on the line before is the
    // lower end.
    EXPECT_TRUE(LevelCheck::Run(SoundLevel(16)).empty());

    LevelDefinition level = SoundLevel();
    // Many of these sit right beside a value refused above: 107 and 207 against 208, 806 against
    // 807, 816 against 817.
    const std::vector<int32_t> chips = {-1,  0,   1,   7,   101, 107, 201, 207, 301, 307,
                                        401, 451, 453, 501, 502, 801, 806, 811, 816};
    for (size_t i = 0; i < chips.size(); ++i) {
        // Lays the 19 chips out row by row, eight to a row: index 8, chip 301, lands in [1,0] and
        // index 18, chip 816, in [2,2].
        level.chipId(static_cast<int>(i / 8), static_cast<int>(i % 8)) = chips[i];
    }
    level.creatorQueue(0, 0) = std::vector<int32_t>{1, 7, 107, 307, 401, 451, 501, 502, 801, 806};
    // A queue that is present but has no entries is accepted, unlike one holding the entry 0.
    level.creatorQueue(0, 1) = std::vector<int32_t>{};
    // A jelly cell is colour times 100 plus hits, with colours 1..6 and hits 1..3. That makes 101
    // the smallest valid value and 603, on the next line, the largest.
    level.jellyBlobLevel(3, 0) = 101;
    level.jellyBlobLevel(3, 1) = 603;
    level.gooLevel(4, 0) = 3;
    level.chainLevel(4, 1) = 3;
    level.availableChips = {1, 2, 3, 4, 5, 6};
    level.objective1 = {1009, 10};
    level.objective2 = {0, 0};
    level.objective3 = {0, 0};  // two empty slots are not a repeated objective
    // Both ends of the range from 0 to 1 belong to it.
    level.bushPropability = 1.0f;
    level.thiefsPropability = 0.0f;
    level.haveMonster = true;
    // Type 9 is the highest accepted, and the block covers rows and columns 6 and 7.
    level.monsterParams = {9, 6, 6, 10, 3, 0, 0};  // the block fills the bottom-right corner
    EXPECT_TRUE(LevelCheck::Run(level).empty()) << Texts(LevelCheck::Run(level));
    // A monster beaten before it strikes, striking after every move, leaving holes.
    level.monsterParams = {1, 0, 0, 0, 1, 3, 21};
    EXPECT_TRUE(LevelCheck::Run(level).empty()) << Texts(LevelCheck::Run(level));

    // Without a monster its parameters are not read.
    level.haveMonster = false;
    // Type 0 and position 99 would each be refused if the flag were set.
    level.monsterParams = {0, 99, 99, 0, 0, 0, 0};
    EXPECT_TRUE(LevelCheck::Run(level).empty());
}

TEST(LevelCheck, ReportsEachBadFieldOnceAtItsFirstBadCell) {
    LevelDefinition level = SoundLevel();
    // Makes all 64 cells bad, yet a single gooLevel problem is expected, at [0,0].
    level.gooLevel.Fill(7);
    level.chipId(5, 5) = 999;
    // A second bad chip further down the board; only the one at [5,5] may be reported.
    level.chipId(6, 6) = 998;
    level.star3 = 0;
    const auto problems = LevelCheck::Run(level);
    // Must hold before the entries are indexed. The expected order is chipId, gooLevel, star3,
    // although gooLevel was damaged first, so reports do not follow the order of the edits.
    ASSERT_EQ(problems.size(), 3u) << Texts(problems);
    EXPECT_EQ(problems[0].text, "chipId[5,5] is 999, not a chip kind");
    EXPECT_EQ(problems[1].text, "gooLevel[0,0] is 7, outside 0..3");
    EXPECT_EQ(problems[2].field, "star3");
}

}  // namespace

/*
 * Checks the text notation for boards against the level data it stands for. The first test parses
 * one text that mixes headers with cells and reads the fields back, and the second feeds in
 * malformed texts and looks for a telling phrase in each error. The last goes the other way: it
 * prints a loaded board, loads that text into a second board and compares the two.
 */
#include "board/BoardText.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

TEST(BoardTextTest, AHeaderAndCellsBecomeALevel) {
    const auto level = BoardText::Parse(R"(
moves: 12          # a comment
chips: 2 3 4
objective: 1002 5
objective: 3 10
stars: 10 20 30
fruits: yes
bush: 0.25
thiefs: 0.5 2 3
? H3 b2/g1
_/kq801,3 . 2m
5t/c2i1s3 F/f C/j42ve
)");
    ASSERT_TRUE(level.ok()) << level.error();
    const LevelDefinition& l = level.value();
    // No header gives the size: it comes from the three rows of three cells.
    EXPECT_EQ(l.boardDim, 3);
    EXPECT_EQ(l.moves, 12);
    EXPECT_EQ(l.availableChips, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(l.objective1, (std::array<int32_t, 2>{1002, 5}));
    EXPECT_EQ(l.objective2, (std::array<int32_t, 2>{3, 10}));
    EXPECT_EQ(l.star3, 30);
    EXPECT_TRUE(l.generateFruits);
    EXPECT_TRUE(l.generateBush);
    EXPECT_FLOAT_EQ(l.bushPropability, 0.25f);
    EXPECT_EQ(l.thiefsParams, (std::array<int32_t, 2>{2, 3}));
    EXPECT_EQ(l.chipId(0, 0), -1);
    // A letter before the colour adds a base to the id: H3 is 100 + 3, b2 is 450 + 2. A mark after
    // it does the same: 2m is 800 + 2 and 5t is 810 + 5.
    EXPECT_EQ(l.chipId(0, 1), 103);
    EXPECT_EQ(l.chipId(0, 2), 452);
    EXPECT_EQ(l.gooLevel(0, 2), 1);
    EXPECT_TRUE(l.chipCreator(1, 0));
    EXPECT_EQ(l.creatorQueue(1, 0), (std::vector<int32_t>{801, 3}));
    EXPECT_FALSE(l.isTile(1, 1));
    EXPECT_EQ(l.chipId(1, 2), 802);
    EXPECT_EQ(l.chipId(2, 0), 815);
    EXPECT_EQ(l.chainLevel(2, 0), 2);
    EXPECT_EQ(l.boxLevel(2, 0), 1);
    EXPECT_EQ(l.stoneLevel(2, 0), 3);
    EXPECT_TRUE(l.fruitsCatcher(2, 1));
    // The two digits of j42 are kept apart, as 4 x 100 + 2.
    EXPECT_EQ(l.jellyBlobLevel(2, 2), 402);
    EXPECT_TRUE(l.grass(2, 2));
    EXPECT_TRUE(l.greenTile(2, 2));
}

TEST(BoardTextTest, MistakesAreNamed) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Rows and cells are numbered from 0 in the messages, so the short second row is "row 1".
    const Case cases[] = {
        {"", "no rows"},
        {"1 2\n3", "row 1 has 1 cells"},
        {"1 2 3\n1 2 3", "2 cells wide"},
        {"8", "cell (0, 0) '8'"},
        {"H9", "colour 1..7"},
        {"b4", "bush"},
        {"H3m", "mushrooms and thieves"},
        {"7m", "mushrooms and thieves"},
        {"1/g4", "level 1..3"},
        {"1/j71", "jelly"},
        {"1/x", "unknown layer 'x'"},
        {"1/kq801,99999999999", "creator queue entry"},
        {"1x", "unexpected 'x'"},
        {"moves: many\n1", "moves:"},
        {"1\nmoves: 3", "headers go before"},
        {"colour: 3\n1", "unknown header colour:"},
        {"objective: 1 1\nobjective: 2 1\nobjective: 3 1\nobjective: 4 1\n1", "three times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto level = BoardText::Parse(c.text);
        ASSERT_FALSE(level.ok());
        EXPECT_NE(level.error().find(c.says), std::string::npos) << level.error();
    }
}

TEST(BoardTextTest, APrintedBoardParsesBackToTheSameBoard) {
    const char* board = R"(
? ? ?/g2 ? ?
? ?/c1 . ?/i1 1t
?/j31 ? . ? 2m
F/f ?/v ? ?/e ?
? ?/s1 C ? ?
)";
    // The two boards get different seeds, so cells drawn for "?" could hardly agree by chance; the
    // printed text has to carry them.
    BoardHarness first(5);
    first.Load(board);
    BoardHarness second(6);
    second.Load(BoardText::Print(first.board()));
    EXPECT_EQ(second.Board(), first.Board());
}

}  // namespace

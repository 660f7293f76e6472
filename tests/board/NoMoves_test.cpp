/*
 * Exercises the search for possible moves, the reshuffle that follows when there is none, and the
 * hint arrow. LayOut turns board text into a level that has not run a frame, so a test can read
 * the pending state, call CheckNoMoves itself, or let the harness run until the board settles. The
 * tests follow three fields of BoardController: needCheckNoMoves asks for a check, noMovesCounter
 * counts reshuffles in a row, and handPowerupId is 2 once a reshuffle has started. The later tests
 * cover rebuilding a board in mid-reshuffle, the shuffle's own line test, and the hint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameController.h"
#include "level/captions/CounterCaption.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Move = BoardController::LineMove;

// Lays a board out without running a frame, so that the no-move check has not run yet.
void LayOut(BoardHarness& h, const std::string& text) {
    // A parse error stops here, before value() is read and before StartLevel. ASSERT_TRUE returns
    // from the function it stands in, which is why this helper is void.
    engine::Result<LevelDefinition> level = BoardText::Parse(text);
    ASSERT_TRUE(level.ok()) << level.error();
    h.game().StartLevel(level.value(), 1);
}

// Keyed by the full chip id, so a liner with id 101 is counted apart from a gem with id 1. Null
// tiles and tiles without a chip are skipped. Equal maps before and after a reshuffle mean no chip
// was lost, added or changed in kind.
std::map<int, int> CountsById(const BoardController& board) {
    std::map<int, int> counts;
    for (const Tile* tile : board.grid) {
        if (tile != nullptr && tile->chip) {
            ++counts[tile->chip->id];
        }
    }
    return counts;
}

// The tables are filled again before the two searches, because the chips may have moved since the
// last fill. Both searches are needed: two liners side by side are a move, yet FindLineMoves does
// not report them.
bool HasMove(BoardController& board) {
    board.FillMoveTables();
    return board.AnySpecialMove() || !board.FindLineMoves().empty();
}

// Flattens the two hinted cells into a LineMove, so that a test can compare row and column pairs
// in one step. The result is empty when there is no line move, even if a special move exists.
std::optional<Move> TipMove(BoardController& board) {
    const auto tip = board.GetTipPositions();
    if (!tip) {
        return std::nullopt;
    }
    return Move{(*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c};
}

// No colour appears three times, so no reshuffle can ever make a line.
constexpr const char* kNeverAMove = R"(
1 2 3
4 5 6
1 2 3
)";

// A Latin square has no move, but a reshuffle can give it one.
constexpr const char* kLatinSquare = R"(
1 2 3 4
2 3 4 1
3 4 1 2
4 1 2 3
)";

// Each board is judged twice: by the tip, which knows line moves, and by CheckNoMoves, which also
// accepts special pairs. A board with move true and no tip is therefore a valid case.
TEST(NoMovesTest, TheMoveSearchFindsLineAndSpecialMoves) {
    struct Case {
        const char* name;
        const char* board;
        bool move;
        std::optional<Move> tip;  // the only line move, when there is one
    };
    // In the first case, swapping (0,0) with (0,1) turns 1 2 1 1 into 2 1 1 1. With a chain on
    // (0,0) that swap is barred, but a chained chip at (0,2) stays put and still completes the
    // line. A boxed chip there does not match, so no move is left.
    const Case cases[] = {
        {"slides in front of a pair", "1 2 1 1\n. . . .\n. . . .\n. . . .", true, Move{0, 0, 0, 1}},
        {"centred between two", ". 1 .\n1 2 .\n. 1 .", true, Move{1, 0, 1, 1}},
        {"below a pair", ". 1 .\n. 1 .\n1 2 .", true, Move{2, 0, 2, 1}},
        {"above a pair", "1 2 .\n. 1 .\n. 1 .", true, Move{0, 0, 0, 1}},
        {"a liner lines up with its colour", "H1 2 1 1\n. . . .\n. . . .\n. . . .", true,
         Move{0, 0, 0, 1}},
        {"a chained chip does not move", "1/c1 2 1 1\n. . . .\n. . . .\n. . . .", false,
         std::nullopt},
        {"a chained chip completes a line", "1 2 1/c1 1\n. . . .\n. . . .\n. . . .", true,
         Move{0, 0, 0, 1}},
        {"a boxed chip completes nothing", "1 2 1/i1 1\n. . . .\n. . . .\n. . . .", false,
         std::nullopt},
        {"two liners side by side", "H1 V2\n. .", true, std::nullopt},
        {"a liner beside a bomb", "H1 B2\n. .", true, std::nullopt},
        {"a rainbow beside a hedgehog", "R 7\n. .", true, std::nullopt},
        {"a rainbow beside a gem", "R .\n3 .", true, std::nullopt},
        {"a rainbow beside a fruit", "R F\n. .", false, std::nullopt},
        {"a rainbow beside a coin", "R C\n. .", false, std::nullopt},
        {"a rainbow beside a bush", "R b1\n. .", false, std::nullopt},
        {"a rainbow beside a chained gem", "R 1/c1\n. .", false, std::nullopt},
        {"a chained rainbow", "R/c1 1\n. .", false, std::nullopt},
        {"a chained liner beside a liner", "H1/c1 V2\n. .", false, std::nullopt},
        {"a liner beside a boxed liner", "H1 V2/i1\n. .", false, std::nullopt},
        {"nothing lines up", kNeverAMove, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        LayOut(h, c.board);
        BoardController& board = h.board();
        // The tip is read before CheckNoMoves, since that call starts a reshuffle on a board
        // without a move. Reading it must leave needCheckNoMoves set, as the next assertion shows.
        EXPECT_EQ(TipMove(board), c.tip);
        ASSERT_TRUE(board.needCheckNoMoves) << "a new board is checked";
        EXPECT_EQ(board.CheckNoMoves(), !c.move) << "true: a reshuffle started";
        EXPECT_EQ(board.needCheckNoMoves, !c.move) << "a reshuffled board is asked again";
        EXPECT_EQ(board.handPowerupId, c.move ? 0 : 2);
        EXPECT_EQ(board.noMovesCounter, c.move ? 0 : 1);
    }
}

// The counter grows by one with each reshuffle and drops to 0 as soon as a check finds a move.
// Once it stands at 10, CheckNoMoves starts nothing more.
TEST(NoMovesTest, TheReshuffleCountRunsOnUntilAMoveIsFound) {
    struct Case {
        const char* name;
        const char* board;
        int before;
        bool finished;
        bool reshuffles;
        int after;
    };
    // The limit lies between the third and fourth cases: from 9 a reshuffle still starts and makes
    // 10, while from 10 the call returns false and the count stays.
    const Case cases[] = {
        {"a move resets the count", "1 2 1 1\n. . . .\n. . . .\n. . . .", 7, false, false, 0},
        {"no move counts one more", kNeverAMove, 3, false, true, 4},
        {"the tenth in a row", kNeverAMove, 9, false, true, 10},
        {"after the tenth nothing more", kNeverAMove, 10, false, false, 10},
        {"a finished level is never reshuffled", kNeverAMove, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        LayOut(h, c.board);
        BoardController& board = h.board();
        const std::string laidOut = h.Board();
        // Set after LayOut, because starting a level puts the counter back to 0.
        board.noMovesCounter = c.before;
        // Any step other than 0 stands for a level that is already finishing; the check must then
        // leave the counter and the chips alone.
        h.game().finishLevelStep = c.finished ? 1 : 0;
        EXPECT_EQ(board.CheckNoMoves(), c.reshuffles);
        EXPECT_EQ(board.noMovesCounter, c.after);
        EXPECT_EQ(board.needCheckNoMoves, c.reshuffles) << "a reshuffled board is asked again";
        EXPECT_EQ(board.handPowerupId, c.reshuffles ? 2 : 0);
        ASSERT_TRUE(h.RunUntilSettled());
        // Only boards that were not reshuffled can be compared with their first text; a reshuffled
        // one may end in another arrangement.
        if (!c.reshuffles) {
            EXPECT_EQ(h.Board(), laidOut);
        }
        EXPECT_FALSE(board.needCheckNoMoves) << "the check ran on the settled board";
    }
}

// Runs whole reshuffles from layout to rest, where the tests above call the check by hand.
TEST(NoMovesTest, AReshuffleKeepsEveryChipAndLeavesAMove) {
    // Each colour stands once in each row and column. A swap can bring a second chip of a colour
    // into a line but not a third, so these boards have no move at the start.
    const char* const boards[] = {
        kLatinSquare,
        "1 2 3 4 5\n2 3 4 5 1\n3 4 5 1 2\n4 5 1 2 3\n5 1 2 3 4",
        "1 2 3 4 5 6\n2 3 4 5 6 1\n3 4 5 6 1 2\n4 5 6 1 2 3\n5 6 1 2 3 4\n6 1 2 3 4 5",
    };
    for (const char* text : boards) {
        // The seed goes to the harness, so each board is tried with four different random
        // sequences.
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(std::string(text) + " seed " + std::to_string(seed));
            BoardHarness h(seed);
            // Gives the shuffle sound a clip whose name can be looked up among the played clips.
            // Finding it later proves that a reshuffle really took place, without which the other
            // checks could pass on an untouched board.
            h.sound().pwpShuffler = engine::AudioClip::Create("pwpShuffler", 0.5f);
            LayOut(h, text);
            // Counted before the first frame, while the chips are still as the text laid them out.
            const std::map<int, int> counts = CountsById(h.board());
            ASSERT_TRUE(h.RunUntilSettled());
            const std::vector<std::string> played = h.TakePlayedClips();
            EXPECT_NE(std::find(played.begin(), played.end(), "pwpShuffler"), played.end());
            EXPECT_EQ(CountsById(h.board()), counts);
            EXPECT_TRUE(HasMove(h.board()));
            // The reshuffle had raised the count to at least 1; it is 0 again because the check on
            // the new arrangement found a move.
            EXPECT_EQ(h.board().noMovesCounter, 0);
            EXPECT_EQ(h.game().movesSpent, 0) << "a reshuffle spends no move";
        }
    }
}

TEST(NoMovesTest, AReshuffleLeavesHeldAndStandingPiecesInTheirCells) {
    // The free gems have no move, and rows 1 and 2 hold what a reshuffle leaves in place.
    constexpr const char* kHeld = R"(
1    2    3    4    5
7    F    C    b1   1/c1
2/i1 3/s1 4/j41 5/v 6/M
3    4    5    6    1
2    3    4    5    6
)";
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        BoardHarness h(seed);
        h.sound().pwpShuffler = engine::AudioClip::Create("pwpShuffler", 0.5f);
        LayOut(h, kHeld);
        // Holds plain pointers, not ownership. Comparing addresses instead of ids also catches a
        // held chip that was replaced by another of the same kind.
        std::vector<std::pair<VectorGeneric2<int>, const Chip*>> held;
        for (int r = 1; r <= 2; ++r) {
            for (int c = 0; c < 5; ++c) {
                held.push_back({{r, c}, h.tile(r, c)->chip.get()});
            }
        }
        const std::string before = h.Board();
        // The cells are compared inside the condition, while the reshuffle is running, so a held
        // chip that left its cell and came back would be noticed too. The wait ends when the board
        // is no longer busy.
        ASSERT_TRUE(h.runner().RunUntil(
            [&] {
                for (const auto& [cell, chip] : held) {
                    // The pair was stored as row and column, so cell.x is the row and cell.y the
                    // column.
                    EXPECT_EQ(h.tile(cell.x, cell.y)->chip.get(), chip)
                        << "cell " << cell.x << "," << cell.y;
                }
                return !h.board().busy;
            },
            20000));
        const std::vector<std::string> played = h.TakePlayedClips();
        EXPECT_NE(std::find(played.begin(), played.end(), "pwpShuffler"), played.end());
        EXPECT_NE(h.Board(), before) << "the free gems moved";
    }
}

// On this board the reshuffles cannot succeed, so the counter climbs from 0 to 10 without a reset
// and the level ends by itself.
TEST(NoMovesTest, TenReshufflesInARowEndTheLevelAfterACountdown) {
    BoardHarness h;
    LayOut(h, kNeverAMove);
    GameController& game = h.game();
    std::vector<std::pair<int, int>> shown;  // digit, reshuffles in a row when it showed
    ASSERT_TRUE(h.runner().RunUntil(
        [&] {
            if (const CounterCaption* caption = game.counterCaption.get()) {
                // Stores a digit only when it differs from the last one, so a caption that stays
                // up over several frames gives one entry.
                if (shown.empty() || shown.back().first != caption->number()) {
                    shown.push_back({caption->number(), h.board().noMovesCounter});
                }
            }
            return game.lockUpdate;
        },
        20000));
    // The digit is 11 minus the count: the sixth reshuffle shows 5 and the tenth shows 1. The
    // first five show no caption.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{5, 6}, {4, 7}, {3, 8}, {2, 9}, {1, 10}}));
    EXPECT_TRUE(h.board().ShuffledMoreThan10Times());
    EXPECT_TRUE(game.gameOverWindow->activeSelf());
    EXPECT_TRUE(game.AnyWindowActive());
    // Ending this way is kept apart from running out of moves, so that count stays at 0.
    EXPECT_EQ(game.outOfMovesCount, 0);
    EXPECT_FALSE(h.board().busy);
}

// A board laid out again on the same scene keeps nothing of the old one's reshuffles or hint.
TEST(NoMovesTest, ARebuiltBoardStartsWithoutTheOldReshufflesOrHint) {
    BoardHarness h;
    BoardController& board = h.board();
    h.Load("1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2");
    board.ShowTip();
    ASSERT_TRUE(board.tipShowed);
    // Replaces the board while its hint is showing; the arrow object must go along with the flag.
    LayOut(h, kNeverAMove);
    EXPECT_FALSE(board.tipShowed);
    EXPECT_EQ(board.tip.get(), nullptr);

    // Starting from 8, the check makes the count 9 and fills handPowerupPositions, so the next
    // layout interrupts a reshuffle that is under way.
    board.noMovesCounter = 8;
    ASSERT_TRUE(board.CheckNoMoves());  // the ninth reshuffle in a row, under way
    ASSERT_FALSE(board.handPowerupPositions.empty());
    LayOut(h, kLatinSquare);
    EXPECT_EQ(board.noMovesCounter, 0);
    EXPECT_EQ(board.handPowerupId, 0) << "the old board's reshuffle is over";
    EXPECT_TRUE(board.handPowerupPositions.empty());
    EXPECT_TRUE(board.needCheckNoMoves) << "the new board is checked";
    ASSERT_TRUE(h.RunUntilSettled());
    // Nine old reshuffles plus one of its own would make ten, the count at which the level ends in
    // the countdown test.
    EXPECT_FALSE(h.game().gameOverWindow->activeSelf()) << "its own reshuffle was its first";
    EXPECT_TRUE(HasMove(board));
    EXPECT_EQ(board.noMovesCounter, 0);
}

// The shuffle's test is looser than a real line. It looks at the cell and up to two cells on
// either side, along the row and along the column, and three of one colour in either window are
// enough, gaps included.
TEST(NoMovesTest, TheShuffleTreatsThreeOfAKindInFiveCellsAsALine) {
    struct Case {
        const char* name;
        std::vector<std::pair<VectorGeneric2<int>, int>> chips;  // on an empty 5 x 5 grid
        VectorGeneric2<int> at;
        bool line;
    };
    // For {2, 2} the column window is rows 0 to 4, so chips in rows 0, 2 and 4 count as three. For
    // {1, 0} it ends at row 3, which leaves out the chip in row 4. Row and column are not added
    // together: two in each is no line. Ids 101 and 301 count as colour 1, while 401 matches
    // nothing, not even itself.
    const Case cases[] = {
        {"two up, in place and two down", {{{0, 2}, 1}, {{2, 2}, 1}, {{4, 2}, 1}}, {2, 2}, true},
        {"two left, in place and two right", {{{2, 0}, 1}, {{2, 2}, 1}, {{2, 4}, 1}}, {2, 2}, true},
        {"only two in the window", {{{0, 2}, 1}, {{2, 2}, 1}, {{2, 0}, 1}}, {2, 2}, false},
        {"the third is outside the window", {{{0, 0}, 1}, {{1, 0}, 1}, {{4, 0}, 1}}, {1, 0}, false},
        {"the window stops at the edge", {{{0, 0}, 1}, {{1, 0}, 1}, {{2, 0}, 1}}, {0, 0}, true},
        {"a liner is of its colour", {{{2, 1}, 1}, {{2, 2}, 101}, {{2, 3}, 301}}, {2, 2}, true},
        {"other colours break nothing", {{{2, 1}, 2}, {{2, 2}, 1}, {{2, 3}, 2}}, {2, 2}, false},
        {"rainbows never line up", {{{2, 1}, 401}, {{2, 2}, 401}, {{2, 3}, 401}}, {2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        LayOut(h, "_ _ _ _ _\n_ _ _ _ _\n_ _ _ _ _\n_ _ _ _ _\n_ _ _ _ _");
        BoardController& board = h.board();
        // The ids are written straight into shufflerGrid, so the line test is judged without a
        // shuffle; clearing first keeps leftovers out of the window.
        board.shufflerGrid.Fill(0);
        for (const auto& [cell, id] : c.chips) {
            board.shufflerGrid(cell.x, cell.y) = id;
        }
        EXPECT_EQ(board.CheckShufflerMatchInPosition(c.at.x, c.at.y), c.line);
    }
}

// Plays the hinted swap for real on random boards, with and without chained and boxed cells,
// instead of trusting the search that produced it.
TEST(NoMovesTest, TheHintIsAlwaysAMoveThatLinesUp) {
    const char* const boards[] = {
        "chips: 1 2 3 4\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n"
        "? ? ? ? ? ?",
        "chips: 1 2 3\n? ?/c1 ? ? ?\n? ? ?/i1 ? ?\n?/c2 ? ? ? ?\n? ? ? ?/c1 ?\n? ? ? ? ?",
    };
    for (const char* text : boards) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(text) + " seed " + std::to_string(seed));
            BoardHarness h(seed);
            h.Load(text);
            const auto tip = h.board().GetTipPositions();
            ASSERT_TRUE(tip.has_value());
            // Row distance plus column distance: 1 means direct neighbours, while a diagonal pair
            // would give 2.
            const int distance =
                std::abs((*tip)[0].r - (*tip)[1].r) + std::abs((*tip)[0].c - (*tip)[1].c);
            EXPECT_EQ(distance, 1);
            EXPECT_EQ((*tip)[0].position, h.tile((*tip)[0].r, (*tip)[0].c)->GetPosition());
            h.board().ForceSwap((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
            ASSERT_TRUE(h.RunUntilSettled());
            // The count is exactly 1, so whatever falls or matches after the swap adds no further
            // move.
            EXPECT_EQ(h.game().movesSpent, 1) << "the swap was kept";
        }
    }
}

TEST(NoMovesTest, TheHintArrowPointsAlongTheMoveUntilThePlayerPresses) {
    struct Case {
        const char* name;
        const char* board;
        const char* arrow;  // sprite, or null for none
        Move cells;
    };
    // In the first board the swap makes row 0 read 2 1 1 1. In the second, column 0 reads 1 2 1 1
    // from the top and becomes 2 1 1 1. The third has a move, but a special one, and the hint
    // covers line moves only.
    const Case cases[] = {
        {"within a row",
         "1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2",
         "Board/Effects/tip_horizontal",
         {0, 0, 0, 1}},
        {"within a column",
         "1 2 3 4\n2 5 6 2\n1 4 5 6\n1 3 2 5",
         "Board/Effects/tip_vertical",
         {0, 0, 1, 0}},
        {"two liners are no line move", "H1 V2 3\n4 5 6\n2 3 4", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(c.board);
        BoardController& board = h.board();
        board.ShowTip();
        if (c.arrow == nullptr) {
            EXPECT_FALSE(board.tipShowed);
            EXPECT_EQ(board.tip.get(), nullptr);
            continue;
        }
        ASSERT_TRUE(board.tipShowed);
        engine::GameObject* arrow = board.tip.get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->GetComponent<engine::SpriteRenderer>()->sprite(), c.arrow);
        const engine::Vector3 a = h.tile(c.cells.r1, c.cells.c1)->GetPosition();
        const engine::Vector3 b = h.tile(c.cells.r2, c.cells.c2)->GetPosition();
        // The arrow sits halfway between the two cells, with its own depth of -10 instead of
        // theirs.
        EXPECT_EQ(arrow->transform().localPosition(),
                  engine::Vector3((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, -10.0f));
        EXPECT_EQ(board.tipTab[0], (VectorGeneric2<int>{c.cells.r1, c.cells.c1}));
        EXPECT_EQ(board.tipTab[1], (VectorGeneric2<int>{c.cells.r2, c.cells.c2}));
        Chip* moving = h.tile(c.cells.r1, c.cells.c1)->chip.get();
        EXPECT_TRUE(moving->IsJumping());
        // Ten steps give the hop time to lift the picture above Position(), the chip's place of
        // rest.
        h.runner().Step(10);
        EXPECT_GT(moving->sceneObject->transform().localPosition().y, moving->Position().y)
            << "the chip hops";

        // The pressed cell is not part of either hinted move, so a press away from the hint is
        // enough to clear it.
        h.PressCell(3, 3);
        EXPECT_FALSE(board.tipShowed);
        EXPECT_EQ(board.tip.get(), nullptr);
        EXPECT_FALSE(moving->IsJumping());
        EXPECT_EQ(moving->sceneObject->transform().localPosition(), moving->Position())
            << "the chip is back on its cell";
    }
}

}  // namespace

/*
 * Plays whole boards headless from text levels and checks what happens once a move is spent:
 * thieves count down and take moves, new thieves become due, and a monster counts down, strikes or
 * dies. The tests set counters straight on chips, the board or the monster, then either call one
 * board step directly or make a swap and run frames. Frame-by-frame checks matter because tokens
 * and attacks keep the board busy, and the turn order of thief, monster and ivy shows only while
 * they are under way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/monster/Monster.h"
#include "common/Enums.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/objectives/ThiefCharger.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// Collects the live tokens among the board's direct children, in child order. Callers index the
// result by sending order, and objects already marked for destruction are left out so that a
// landed token is not counted again.
std::vector<ThiefCharger*> Tokens(const BoardController& board) {
    std::vector<ThiefCharger*> tokens;
    for (engine::Transform* child : board.transform().children()) {
        if (auto* token = child->gameObject().GetComponent<ThiefCharger>();
            token != nullptr && !child->gameObject().destroyRequested()) {
            tokens.push_back(token);
        }
    }
    return tokens;
}

// Two thieves; swapping 2,2 down lines up row 2 and leaves them whole.
constexpr const char* kTwoThieves = R"(
moves: 20
1t 2  3  4
3  4  1  2t
2  2  4  2
3  1  2  3
)";

// A thief loads with a count of 5. Two countdowns under a cover must leave it at 5, and the first
// one after the cover is cleared gives 4, so the turns spent waiting are not made up later.
TEST(BoardThievesTest, ACoveredThiefWaitsAndCountsOnOnceFree) {
    struct Case {
        const char* cover;
        void (*free)(Tile&);
    };
    // The suffix puts one cover on the thief's tile and the lambda clears the field behind that
    // same cover. A new kind of cover that should hold a thief back needs a row here.
    const Case cases[] = {
        {"/c1", [](Tile& t) { t.chainLevel = 0; }},
        {"/i1", [](Tile& t) { t.boxLevel = 0; }},
        {"/j11", [](Tile& t) { t.jellyBlobLevel = 0; }},
        {"/s1", [](Tile& t) { t.stoneLevel = 0; }},
        {"/v", [](Tile& t) { t.grass = false; }},
        {"/M", [](Tile& t) { t.monsterTile = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        BoardHarness h;
        h.Load(std::string("1t") + c.cover + " 2 3\n4 5 6\n2 3 4\n");
        Chip& thief = *h.tile(0, 0)->chip;
        h.board().DecraseThiefsMoves();
        h.board().DecraseThiefsMoves();
        EXPECT_EQ(thief.thiefCounter, 5);
        c.free(*h.tile(0, 0));
        h.board().DecraseThiefsMoves();
        EXPECT_EQ(thief.thiefCounter, 4);
    }
}

TEST(BoardThievesTest, RipeThievesSendFiveTokensEachAndGetTheirCountBack) {
    BoardHarness h;
    h.Load(kTwoThieves);
    h.tile(0, 0)->chip->thiefCounter = 0;
    h.tile(1, 3)->chip->thiefCounter = 0;
    // DIR is static and keeps its sign from earlier tests, so it is compared with its value before
    // the step and not with a constant. Each thief turns it over once, hence two thieves bring it
    // back.
    const int dir = ThiefCharger::DIR;
    h.board().needCheckThiefsCounters = true;
    h.runner().Step();

    const std::vector<ThiefCharger*> tokens = Tokens(h.board());
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(h.board().stolenMovesCounter, 10);
    EXPECT_EQ(ThiefCharger::DIR, dir) << "turned over twice";
    // Milliseconds: one thief's tokens are 200 apart, 300 to 1100, and the second thief starts 500
    // after the first one's last token, 1100 + 500 = 1600.
    const int delays[] = {300, 500, 700, 900, 1100, 1600, 1800, 2000, 2200, 2400};
    for (size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        const bool first = i < 5;
        EXPECT_FLOAT_EQ(tokens[i]->delay, Library::TimeToPerStep(delays[i], 60.0f));
        EXPECT_EQ(tokens[i]->direction, first ? dir : -dir) << "the second thief's arc";
        EXPECT_EQ(tokens[i]->r, first ? 0 : 1);
        EXPECT_EQ(tokens[i]->c, first ? 0 : 3);
        const engine::Vector3 end = tokens[i]->endPosition;
        const engine::Vector3 cell = h.tile(tokens[i]->r, tokens[i]->c)->GetPosition();
        EXPECT_FLOAT_EQ(end.x, cell.x);
        EXPECT_FLOAT_EQ(end.y, cell.y);
        EXPECT_FLOAT_EQ(end.z, BoardController::kThiefTokenDepth);
    }

    // The board waits for every landing.
    int busyFrames = 0;
    // The frame limit turns a token that does not land into a failed check instead of an endless
    // loop.
    while (h.board().stolenMovesCounter > 0 && busyFrames < 1000) {
        EXPECT_TRUE(h.board().busy);
        h.runner().Step();
        ++busyFrames;
    }
    ASSERT_TRUE(h.RunUntilSettled());
    // No move was spent by the player here, so the loss is two thieves times five tokens: 20 - 10
    // = 10.
    EXPECT_EQ(h.game().moves, 10);
    EXPECT_EQ(h.tile(0, 0)->chip->thiefCounter, 5);
    EXPECT_EQ(h.tile(1, 3)->chip->thiefCounter, 5);
    EXPECT_EQ(h.Cell(0, 0), "1t5");
}

// Landings are reported by hand without token objects. Each must lower stolenMovesCounter even
// when its cell holds no thief or does not exist, since the board stays busy while that counter is
// above 0.
TEST(BoardThievesTest, ATokenForAThiefThatIsGoneStillLands) {
    BoardHarness h;
    h.Load(kTwoThieves);
    h.board().stolenMovesCounter = 2;
    h.board().ThiefChargerOnEnd(0, 1);  // a plain chip
    h.board().ThiefChargerOnEnd(3, 9);  // off the board
    EXPECT_EQ(h.board().stolenMovesCounter, 0);
    EXPECT_EQ(h.Cell(0, 1), "2");
}

TEST(BoardThievesTest, AThiefComesAfterItsIntervalAndNotPastTheMost) {
    struct Case {
        const char* name;
        int most;
        int interval;
        float propability;
        const char* wanted;  // after each of five moves: "1" a thief may come
        int intervalAfter;
    };
    // With an interval of 2 the first two calls use it up and the third allows a thief, giving
    // 00111 and a counter resting at 0. With a maximum of 2 the board is already full, so nothing
    // is allowed and the counter stands at 2.
    const Case cases[] = {
        {"after two moves, then on every move", 3, 2, 1.0f, "00111", 0},
        {"right away", 3, 0, 1.0f, "11111", 0},
        {"never at a chance of 0", 3, 0, 0.0f, "00000", 0},
        {"two thieves on the board are the most", 2, 2, 1.0f, "00000", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(kTwoThieves);
        BoardController& board = h.board();
        board.generateThiefs = true;
        board.thiefsMax = c.most;
        board.thiefsInterval = board.thiefGenerationInterval = c.interval;
        board.thiefsPropability = c.propability;
        std::string wanted;
        for (int move = 0; move < 5; ++move) {
            // No frames run between the calls, so no new thief arrives and the board keeps its two
            // throughout.
            board.CheckThiefGeneration();
            wanted += board.canGenerateNewThief ? '1' : '0';
        }
        EXPECT_EQ(wanted, c.wanted);
        EXPECT_EQ(board.thiefGenerationInterval, c.intervalAfter);
    }
}

TEST(BoardThievesTest, TheMostThievesRestartTheIntervalThatHadRunOut) {
    BoardHarness h;
    h.Load(kTwoThieves);
    BoardController& board = h.board();
    board.generateThiefs = true;
    board.thiefsPropability = 1.0f;
    board.thiefsInterval = 3;
    board.thiefGenerationInterval = 0;
    board.thiefsMax = 2;
    board.CheckThiefGeneration();
    EXPECT_FALSE(board.canGenerateNewThief);
    EXPECT_EQ(board.thiefGenerationInterval, 3);
    board.generateThiefs = false;
    // Set to true first, so the check proves that the call clears the flag and does not merely
    // leave it alone.
    board.canGenerateNewThief = true;
    board.CheckThiefGeneration();
    EXPECT_FALSE(board.canGenerateNewThief) << "a level without thieves makes none";
}

TEST(BoardThievesTest, ASpentMoveRipensAThiefAndItsTokensTakeTheMoves) {
    BoardHarness h;
    h.Load(kTwoThieves);
    h.tile(0, 0)->chip->thiefCounter = 1;
    h.Drag(2, 2, 3, 2);
    EXPECT_EQ(h.game().movesSpent, 1);
    EXPECT_EQ(h.game().moves, 20 - 1 - 5) << h.Board();
    // Clearing row 2 lets the chips above it fall, so the thieves may have left their cells and
    // the whole grid is searched. The ripe one went 1 to 0 and back to 5, the other 5 to 4;
    // sorting makes their places irrelevant.
    std::vector<int> counters;
    for (const Tile* tile : h.board().grid) {
        if (tile != nullptr && tile->chip && tile->chip->isThief) {
            counters.push_back(tile->chip->thiefCounter);
        }
    }
    std::sort(counters.begin(), counters.end());
    EXPECT_EQ(counters, (std::vector<int>{4, 5})) << h.Board();
}

// A monster over 1,1..2,2; swapping 3,2 down lines up row 3 beside it.
constexpr const char* kMonsterBoard = R"(
moves: 20
1t 2   3   4 5/v
3  4/M 5/M 1 2
2  5/M 1/M 3 4
4  4   3   4 1
5  1   4   2 3
)";

// The /M marks only cover the cells; the monster itself comes from the parameters, whose 1, 1 is
// the top left cell of the marked square and has to agree with the text.
LevelDefinition MonsterLevel(int health, int moves, int deathType) {
    LevelDefinition level = BoardText::Parse(kMonsterBoard).value();
    level.haveMonster = true;
    level.monsterParams = {
        static_cast<int32_t>(MONSTER_TYPE::SNOWMAN), 1, 1, health, moves, deathType, 2};
    return level;
}

// Makes row 3 read 4 4 4 4, touching the monster's cells 2,1 and 2,2 from below. It does not wait
// for the board to settle, so callers can watch the frames that follow.
void HitTheMonster(BoardHarness& h) {
    h.Swap(3, 2, 4, 2);
}

TEST(BoardMonsterTurnTest, ASpentMoveCountsItDownAndALineBesideItHitsIt) {
    BoardHarness h;
    h.Load(MonsterLevel(5, 3, 1));
    Monster& monster = *h.board().monsterScript;
    HitTheMonster(h);
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(monster.actMovesCounter, 2);
    EXPECT_EQ(monster.actHealth, 4) << "one hit for the two cells beside the line";
    EXPECT_TRUE(h.board().haveMonster);
}

TEST(BoardMonsterTurnTest, ItStrikesWhenItsCounterRunsOutAndTheBoardWaitsForIt) {
    BoardHarness h;
    h.Load(MonsterLevel(5, 1, 1));
    Monster& monster = *h.board().monsterScript;
    HitTheMonster(h);
    bool struck = false;
    // The board may be idle before the attack begins, so the run ends only once a strike has been
    // seen and the board is free again.
    ASSERT_TRUE(h.runner().RunUntil(
        [&] {
            if (h.board().MonsterAtackInProgress()) {
                struck = true;
                EXPECT_TRUE(h.board().busy);
                EXPECT_EQ(monster.actMovesCounter, 0);
            }
            return struck && !h.board().busy;
        },
        3000));
    EXPECT_EQ(monster.actMovesCounter, 1) << "the counter starts again after the attack";
    EXPECT_EQ(monster.actHealth, 4);
}

// One hit takes the health from 1 to 0 in the same move that runs the counter out, so death has to
// win over the attack. The death type then decides whether the monster stays, whether chips lie
// under it, and whether its cells become holes.
TEST(BoardMonsterTurnTest, WithoutHealthItIsKilledBeforeItStrikesAndDiesByItsType) {
    struct Case {
        int deathType;
        bool staysOnTheBoard;
        bool chipsAtTheKill;
        bool holes;
    };
    const Case cases[] = {
        {0, true, true, false},
        {1, false, true, false},
        {2, false, false, false},
        {3, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("death type " + std::to_string(c.deathType));
        BoardHarness h;
        h.Load(MonsterLevel(1, 1, c.deathType));
        Monster& monster = *h.board().monsterScript;
        const size_t frame = h.board().frameElements.size();
        monster.actMovesCounter = 1;  // the move brings it to 0: it could strike
        HitTheMonster(h);
        ASSERT_TRUE(h.runner().RunUntil(
            [&] {
                EXPECT_FALSE(monster.AtackInProgress()) << "no attack without health";
                return monster.Killed();
            },
            600));
        EXPECT_TRUE(h.board().lockNextGlobalCaption);
        // Looked at on the frame of the kill, because later frames can refill empty cells and hide
        // the difference between types 1 and 2.
        const Tile* cell = h.tile(1, 1);
        EXPECT_EQ(cell == nullptr, c.holes);
        if (cell != nullptr) {
            EXPECT_EQ(static_cast<bool>(cell->chip), c.chipsAtTheKill);
        }
        EXPECT_EQ(h.board().frameElements.size() != frame, c.holes) << "a frame around the holes";
        ASSERT_TRUE(h.RunUntilSettled());
        EXPECT_EQ(h.board().haveMonster, c.staysOnTheBoard);
        EXPECT_EQ(h.board().monsterScript.get() != nullptr, c.staysOnTheBoard);
        if (const Tile* left = h.tile(2, 2)) {
            EXPECT_EQ(left->monsterTile, c.staysOnTheBoard) << "the cover goes with the monster";
        }
    }
}

// A monster on the bottom rows; swapping 0,0 with 0,1 lines up row 0.
constexpr const char* kMonsterOnTheFloor = R"(
moves: 20
1 2   1   1
3 4   5   2
2 5/M 1/M 3
4 4/M 3/M 4
)";

// Dying into holes leaves the tiles above them as the lowest of their columns: a coin that
// reaches one is collected there.
TEST(BoardMonsterTurnTest, HolesLeftByTheMonsterMakeTheTilesAboveThemCoinCatchers) {
    BoardHarness h;
    LevelDefinition level = BoardText::Parse(kMonsterOnTheFloor).value();
    level.haveMonster = true;
    level.monsterParams = {static_cast<int32_t>(MONSTER_TYPE::SNOWMAN), 2, 1, 5, 3, 3, 2};
    h.Load(level);
    ASSERT_FALSE(h.tile(1, 1)->coinsCatcher);
    // The line in row 0 does not touch the monster, so its health is emptied by hand.
    h.board().monsterScript->actHealth = 0;  // killed at the turn after the move
    h.Swap(0, 0, 0, 1);
    ASSERT_TRUE(h.RunUntilSettled());
    ASSERT_EQ(h.tile(2, 1), nullptr) << "the monster left holes";
    EXPECT_TRUE(h.tile(1, 1)->coinsCatcher);
    EXPECT_TRUE(h.tile(1, 2)->coinsCatcher);
    EXPECT_FALSE(h.tile(1, 0)->coinsCatcher) << "a tile still stands below it";
}

TEST(BoardMonsterTurnTest, AfterAMoveThievesGoFirstThenTheMonsterThenIvy) {
    BoardHarness h;
    h.Load(MonsterLevel(5, 1, 1));
    h.tile(0, 0)->chip->thiefCounter = 1;
    // Names the cells left of and below the ivy at 0,4, so that it has known places to grow into.
    h.board().ForceGrassOnPositions(0, 3, DIRECTION::LEFT, 1, 4, DIRECTION::DOWN);
    HitTheMonster(h);
    std::vector<std::string> turns;
    // Notes a turn only when it differs from the last one, so many frames of one attack give one
    // entry. Turns that overlapped would alternate and make the list longer than three, which
    // fails the test.
    auto note = [&turns](const char* turn) {
        if (turns.empty() || turns.back() != turn) {
            turns.push_back(turn);
        }
    };
    ASSERT_TRUE(h.runner().RunUntil(
        [&] {
            const BoardController& board = h.board();
            if (board.stolenMovesCounter > 0) {
                note("thief");
            }
            if (board.MonsterAtackInProgress()) {
                note("monster");
            }
            if (board.grassMakersCount > 0) {
                note("ivy");
            }
            return turns.size() == 3 && !board.busy;
        },
        3000));
    EXPECT_EQ(turns, (std::vector<std::string>{"thief", "monster", "ivy"}));
    EXPECT_EQ(h.game().moves, 20 - 1 - 5);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/BoardController.h"
#include "board/Tile.h"
#include "board/monster/IMonsterAtack.h"
#include "board/monster/Monster.h"
#include "board/monster/MonsterAtackEmpty.h"
#include "board/monster/MonsterAtackFactory.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/MonsterLevel.h"

namespace {

using testing_support::BoardHarness;
using testing_support::MonsterLevel;

constexpr const char* kRandomBoard =
    "? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n";

TEST(BoardControllerMonsterTest, TheLevelPlacesAndPreparesItsMonster) {
    struct Case {
        const char* name;
        std::array<int32_t, 7> params;
        MONSTER_TYPE type;
        int health, moves, deathType;
        bool emptyAtack;  // the kind has no attack of its own
        const char* picture;
    };
    const Case cases[] = {
        {"volcano",
         {1, 1, 2, 10, 4, 2, 1},
         MONSTER_TYPE::VOLCANO,
         10,
         4,
         2,
         false,
         "MonstersAvatars/ent"},
        {"gnome beaten before it strikes",
         {9, 4, 4, 0, 1, 3, 0},
         MONSTER_TYPE::GNOME,
         0,
         1,
         3,
         false,
         "Board/Monster/gnome"},
        {"no kind", {0, 0, 0, 7, 3, 0, 21}, MONSTER_TYPE{0}, 7, 3, 0, true, "MonstersAvatars/drow"},
        {"kind 10",
         {10, 2, 2, 7, 3, 1, 0},
         MONSTER_TYPE{10},
         7,
         3,
         1,
         true,
         "Board/Monster/snowman"},
        // A record that reached the board unchecked: no health below 0, at least one move.
        {"negative health, no moves",
         {4, 0, 4, -3, 0, 0, 4},
         MONSTER_TYPE::GOLD_MASTER,
         0,
         1,
         0,
         false,
         "MonstersAvatars/crab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h(3);
        // Laid out and through its first frame, no further: a monster without health is
        // killed at the board's first monster turn, and one that leaves goes once its death
        // has played.
        h.game().StartLevel(MonsterLevel(kRandomBoard, c.params), 1);
        h.runner().Step();
        BoardController& board = h.board();
        ASSERT_TRUE(board.haveMonster);
        ASSERT_NE(board.monsterScript.get(), nullptr);
        const Monster& monster = *board.monsterScript;
        EXPECT_EQ(board.monster.get(), &monster.gameObject());
        EXPECT_EQ(monster.transform().parent(), &board.transform());
        EXPECT_EQ(monster.id, c.type);
        EXPECT_EQ(monster.maxHealth, c.health);
        EXPECT_EQ(monster.actHealth, c.health);
        EXPECT_EQ(monster.maxMovesCounter, c.moves);
        EXPECT_EQ(monster.actMovesCounter, c.moves);
        EXPECT_EQ(monster.DeathType(), c.deathType);
        EXPECT_EQ(monster.hpText->text(), std::to_string(c.health));
        EXPECT_EQ(monster.counterText->text(), std::to_string(c.moves));

        // The centre of its block, in front of the chips.
        const int row = std::clamp(c.params[1], 0, 4);
        const int column = std::clamp(c.params[2], 0, 4);
        const engine::Vector3 corner = board.CellPosition(row, column);
        EXPECT_EQ(monster.transform().localPosition(),
                  (engine::Vector3{corner.x + 0.5f, corner.y - 0.5f, -8.0f}));

        // The kind's attack on an object of its own, the empty one for a kind without any.
        const IMonsterAtack* atack = monster.monsterAtack.get();
        ASSERT_NE(atack, nullptr);
        EXPECT_EQ(atack->gameObject().name(), MonsterAtackFactory::kObjectName);
        if (c.emptyAtack) {
            EXPECT_NE(dynamic_cast<const MonsterAtackEmpty*>(atack), nullptr);
        }

        for (const auto* sprite :
             {&monster.normalSprite, &monster.hitSprite, &monster.deathSprite}) {
            EXPECT_EQ((*sprite)->sprite(), c.picture);
        }
        EXPECT_EQ(monster.hpProgress->GetFloat("_Fill"), 1.0f);
        EXPECT_EQ(monster.hpProgress->GetVector("_AtlassPosition"),
                  (engine::Vector4{0.0f, 0.0f, 1.0f, 1.0f}));
    }
}

TEST(BoardControllerMonsterTest, ABoardLaidOutAgainTakesTheOldMonsterAway) {
    BoardHarness h(3);
    h.Load(MonsterLevel(kRandomBoard, {3, 0, 0, 5, 3, 0, 1}));
    const engine::Ref<engine::GameObject> old = h.board().monster;
    h.Load(kRandomBoard);
    EXPECT_FALSE(h.board().haveMonster);
    EXPECT_EQ(h.board().monsterScript.get(), nullptr);
    EXPECT_EQ(old.get(), nullptr);
}

// The monster's block on the bottom rows, with a coin above it and a move on the top row. Its
// cells hold chips and layers the death may clear.
constexpr const char* kDeathBoard =
    "5 5 2 5 4\n"
    "1 2 3 4 5\n"
    "2 3 C 5 1\n"
    "3 4 1/g1 2/i1 2\n"
    "4 5 3 4 3\n";

TEST(BoardControllerMonsterTest, TheDeathTypeDecidesWhatBecomesOfTheMonsterCells) {
    struct Case {
        int deathType;
        const char* cells;  // the four covered cells after the kill
    };
    const Case cases[] = {
        {0, "1/g1M 2/i1M 3/M 4/M"},
        {1, "1/g1M 2/i1M 3/M 4/M"},
        {2, "_/M _/M _/M _/M"},
        {3, ". . . ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathType);
        BoardHarness h(3);
        // Health left, so that the board's own monster turn leaves it to this test's kill.
        h.Load(MonsterLevel(kDeathBoard, {1, 3, 2, 1, 3, c.deathType, 0}));
        BoardController& board = h.board();
        const size_t pieces = board.frameElements.size();
        board.monsterScript->Kill();
        board.ClearMonsterCells(c.deathType);
        EXPECT_EQ(h.Cell(3, 2) + " " + h.Cell(3, 3) + " " + h.Cell(4, 2) + " " + h.Cell(4, 3),
                  c.cells);
        if (c.deathType != 3) {
            EXPECT_EQ(board.frameElements.size(), pieces);
            continue;
        }
        // The frame is built around the new holes at once.
        bool edgeInHole = false;
        const engine::Vector3 hole = board.CellPosition(3, 2);
        for (const auto& piece : board.frameElements) {
            const engine::Vector3 at = piece->transform().localPosition();
            edgeInHole = edgeInHole || (at.x == hole.x && at.y == hole.y);
        }
        EXPECT_TRUE(edgeInHole);
        // The coin now stands on the lowest tile of its column, and is collected there.
        EXPECT_TRUE(board.TileAt(2, 2)->coinsCatcher);
        EXPECT_TRUE(h.RunUntilSettled());
        EXPECT_FALSE(board.IsChipOnBoard(502)) << h.Board();
    }
}

}  // namespace

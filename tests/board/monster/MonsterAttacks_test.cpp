#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/ChipObjectScript.h"
#include "board/Tile.h"
#include "board/monster/IMonsterAtack.h"
#include "board/monster/Monster.h"
#include "board/monster/MonsterAtackEntities.h"
#include "board/monster/MonsterFlowerAtack.h"
#include "board/monster/MonsterGnomeAtack.h"
#include "board/monster/MonsterGoldMasterAtack.h"
#include "board/monster/MonsterGolemAtack.h"
#include "board/monster/MonsterPoacherAtack.h"
#include "board/monster/MonsterRobberAtack.h"
#include "board/monster/MonsterSnowmanAtack.h"
#include "board/monster/MonsterTornadoAtack.h"
#include "board/monster/MonsterVolcanoAtack.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// Six by six with the monster over the top-left block: no line, and one move (the bottom
// row's 2 and 1), so the board never reshuffles on its own.
constexpr const char* kBoard = R"(
moves: 50
1/M 2/M 3 4 5 6
3/M 4/M 5 6 1 2
5   6   1 2 3 4
2   3   4 5 6 1
4   5   6 1 2 3
1   1   2 1 4 5
)";

// What the attack sends, whatever its kind.
struct EntityState {
    engine::Ref<engine::GameObject> object;
    bool finished = false;
};

template <class Atack>
bool Collect(IMonsterAtack& atack, std::vector<EntityState>& out) {
    auto* typed = dynamic_cast<Atack*>(&atack);
    if (typed == nullptr) {
        return false;
    }
    for (const auto& entity : typed->entities) {
        if (auto* live = entity.get()) {
            out.push_back({&live->gameObject(), live->Finished()});
        }
    }
    return true;
}

std::vector<EntityState> Entities(IMonsterAtack& atack) {
    std::vector<EntityState> out;
    Collect<MonsterVolcanoAtack>(atack, out) || Collect<MonsterTornadoAtack>(atack, out) ||
        Collect<MonsterSnowmanAtack>(atack, out) || Collect<MonsterGoldMasterAtack>(atack, out) ||
        Collect<MonsterRobberAtack>(atack, out) || Collect<MonsterPoacherAtack>(atack, out) ||
        Collect<MonsterFlowerAtack>(atack, out) || Collect<MonsterGolemAtack>(atack, out) ||
        Collect<MonsterGnomeAtack>(atack, out);
    return out;
}

// A level with a monster of one kind over its block at (0, 0), laid out and settled; the
// monster strikes when the test says so.
class MonsterScene {
public:
    explicit MonsterScene(uint32_t seed = 3) : h(seed) {}

    void Load(std::string_view text, MONSTER_TYPE type) {
        engine::Result<LevelDefinition> level = BoardText::Parse(text);
        ASSERT_TRUE(level.ok()) << level.error();
        level.value().haveMonster = true;
        level.value().monsterParams = {static_cast<int32_t>(type), 0, 0, 10, 3, 0, 1};
        h.Load(level.value());
        ASSERT_NE(h.board().monsterScript.get(), nullptr);
    }

    Monster& monster() const { return *h.board().monsterScript; }
    IMonsterAtack& atack() const { return *monster().monsterAtack; }
    template <class Atack>
    Atack& atackAs() const {
        return dynamic_cast<Atack&>(atack());
    }
    engine::Vector3 MonsterPosition() const {
        return h.board().monster->transform().localPosition();
    }

    // The counter runs out: the monster strikes at once.
    void Strike() {
        monster().actMovesCounter = 0;
        monster().Atack();
        ASSERT_TRUE(monster().AtackInProgress());
    }

    // Frames until the attack says it has finished, checking on every frame before that
    // that it still waits for one of its entities (the tornado waits for its own time).
    int RunAtack(bool waitsForEntities = true, int maxFrames = 1200) {
        int frames = 0;
        while (!atack().Finished() && frames < maxFrames) {
            h.runner().Step();
            ++frames;
            if (waitsForEntities && !atack().Finished()) {
                const std::vector<EntityState> sent = Entities(atack());
                const bool working = std::any_of(sent.begin(), sent.end(),
                                                 [](const EntityState& e) { return !e.finished; });
                EXPECT_TRUE(working) << "frame " << frames << ": waits for nothing";
            }
        }
        EXPECT_TRUE(atack().Finished()) << "still running after " << maxFrames << " frames";
        return frames;
    }

    std::map<std::pair<int, int>, std::string> Cells() const {
        std::map<std::pair<int, int>, std::string> cells;
        for (int r = 0; r < h.board().Dim(); ++r) {
            for (int c = 0; c < h.board().Dim(); ++c) {
                cells[{r, c}] = h.Cell(r, c);
            }
        }
        return cells;
    }

    // Cells whose token changed since `before`, with their new token.
    std::map<std::pair<int, int>, std::string> ChangedSince(
        const std::map<std::pair<int, int>, std::string>& before) const {
        std::map<std::pair<int, int>, std::string> changed;
        for (const auto& [cell, token] : Cells()) {
            if (before.at(cell) != token) {
                changed[cell] = token;
            }
        }
        return changed;
    }

    mutable BoardHarness h;
};

// --- Every attack: its targets, its effect once its entities are done, and its end ----------

struct AttackCase {
    const char* name;
    MONSTER_TYPE type;
    size_t targets;
    // What a target cell shows once the attack is over, from what it showed before.
    std::string (*hit)(const std::string& before);
};

std::string WithLayer(const std::string& before, const char* layer) {
    return before + "/" + layer;
}

const AttackCase kAttackCases[] = {
    {"volcano burns five gems", MONSTER_TYPE::VOLCANO, 5,
     [](const std::string&) { return std::string("_"); }},
    {"snowman boxes five chips", MONSTER_TYPE::SNOWMAN, 5,
     [](const std::string& before) { return WithLayer(before, "i1"); }},
    {"gold master gilds five cells", MONSTER_TYPE::GOLD_MASTER, 5,
     [](const std::string& before) { return WithLayer(before, "g1"); }},
    {"robber takes five chips", MONSTER_TYPE::ROBBER, 5,
     [](const std::string&) { return std::string("_"); }},
    {"poacher cages five chips", MONSTER_TYPE::POACHER, 5,
     [](const std::string& before) { return WithLayer(before, "c1"); }},
    {"flower turns nine chips into bushes", MONSTER_TYPE::FLOWER, 9,
     [](const std::string&) { return std::string("b1"); }},
    {"golem stones five chips", MONSTER_TYPE::GOLEM, 5,
     [](const std::string& before) { return WithLayer(before, "s1"); }},
};

TEST(MonsterAttacks, EachStrikesItsTargetsAndEndsOnlyWhenAllItsEntitiesAreDone) {
    for (const AttackCase& kind : kAttackCases) {
        SCOPED_TRACE(kind.name);
        MonsterScene scene;
        scene.Load(kBoard, kind.type);
        const auto before = scene.Cells();
        scene.Strike();
        std::vector<EntityState> sent = Entities(scene.atack());
        if (kind.type != MONSTER_TYPE::ROBBER) {
            // The robber takes its chips at once; the others change nothing before landing.
            EXPECT_TRUE(scene.ChangedSince(before).empty());
        }
        EXPECT_EQ(sent.size(), kind.targets);
        EXPECT_FALSE(scene.atack().Finished());

        scene.RunAtack();
        const auto changed = scene.ChangedSince(before);
        EXPECT_EQ(changed.size(), kind.targets);
        for (const auto& [cell, token] : changed) {
            EXPECT_EQ(token, kind.hit(before.at(cell))) << cell.first << "," << cell.second;
            EXPECT_FALSE(scene.h.tile(cell.first, cell.second)->monsterTile);
        }
        // Its entities are cleared away with its end.
        for (const EntityState& entity : sent) {
            EXPECT_FALSE(entity.object) << "an entity outlived its attack";
        }
        EXPECT_TRUE(Entities(scene.atack()).empty());
        // The counter comes back and the board plays on.
        EXPECT_TRUE(scene.h.RunUntilSettled());
        EXPECT_EQ(scene.monster().actMovesCounter, scene.monster().maxMovesCounter);
    }
}

TEST(MonsterAttacks, AnAttackWithoutTargetsEndsInItsNextFrame) {
    // Every chip but the monster's is a level-2 bush: nothing for the volcano, the robber,
    // the flower or the gnome.
    constexpr const char* kBushes = R"(
moves: 50
1/M 2/M b2 b2
3/M 4/M b2 b2
b2  b2  b2 b2
b2  b2  b2 b2
)";
    for (MONSTER_TYPE type :
         {MONSTER_TYPE::VOLCANO, MONSTER_TYPE::ROBBER, MONSTER_TYPE::FLOWER, MONSTER_TYPE::GNOME}) {
        SCOPED_TRACE(static_cast<int>(type));
        MonsterScene scene;
        scene.Load(kBushes, type);
        const auto before = scene.Cells();
        scene.Strike();
        EXPECT_EQ(scene.RunAtack(), 1);
        EXPECT_TRUE(scene.ChangedSince(before).empty());
    }
}

// --- Projectiles ----------------------------------------------------------------------------

TEST(MonsterAttacks, VolcanoBurnsTheBushFirstAndAllItsTargetsInOneFrame) {
    // One level-1 bush among the gems.
    constexpr const char* kWithBush = R"(
moves: 50
1/M 2/M 3 4  5 6
3/M 4/M 5 6  1 2
5   6   1 b1 3 4
2   3   4 5  6 1
4   5   6 1  2 3
1   1   2 1  4 5
)";
    MonsterScene scene;
    scene.Load(kWithBush, MONSTER_TYPE::VOLCANO);
    const auto before = scene.Cells();
    scene.Strike();
    auto& volcano = scene.atackAs<MonsterVolcanoAtack>();
    ASSERT_EQ(volcano.entities.size(), 5u);
    EXPECT_EQ(volcano.entities.front()->targetTile.r, 2);
    EXPECT_EQ(volcano.entities.front()->targetTile.c, 3);

    std::vector<int> tookOff(5, -1);
    std::vector<int> landed(5, -1);
    int burnt = -1;
    for (int frame = 1; frame <= 600 && !volcano.Finished(); ++frame) {
        scene.h.runner().Step();
        for (size_t i = 0; i < volcano.entities.size(); ++i) {
            const MonsterVolcanoAtackEntity& drop = *volcano.entities[i];
            if (tookOff[i] < 0 && drop.flyEffectsActivated) {
                tookOff[i] = frame;
            }
            if (landed[i] < 0 && drop.finishEffectsActivated) {
                landed[i] = frame;
            }
        }
        const size_t gone = scene.ChangedSince(before).size();
        if (burnt < 0 && gone > 0) {
            burnt = frame;
            EXPECT_EQ(gone, 5u) << "the chips vanish together";
        }
    }
    EXPECT_TRUE(volcano.Finished());
    // 200 ms between two drops; the last one leaves 800 ms after the first.
    EXPECT_EQ(tookOff[0], 1);
    EXPECT_NEAR(tookOff[4] - tookOff[0], 48, 1);
    // The chips burn 200 ms after the last drop landed.
    EXPECT_NEAR(burnt - *std::max_element(landed.begin(), landed.end()), 12, 1);
    EXPECT_EQ(scene.h.Cell(2, 3), "_");
}

TEST(MonsterAttacks, FlowerEmptiesTheCellThenGrowsTheBush) {
    MonsterScene scene;
    scene.Load(kBoard, MONSTER_TYPE::FLOWER);
    scene.Strike();
    auto& flower = scene.atackAs<MonsterFlowerAtack>();
    const MonsterFlowerAtackEntity& first = *flower.entities.front();
    const int r = first.targetTile.r;
    const int c = first.targetTile.c;
    const std::string chip = scene.h.Cell(r, c);
    int landed = -1, emptied = -1, bush = -1;
    for (int frame = 1; frame <= 300 && bush < 0; ++frame) {
        scene.h.runner().Step();
        const std::string now = scene.h.Cell(r, c);
        if (landed < 0 && first.finishEffectsActivated) {
            landed = frame;
            EXPECT_EQ(now, chip) << "the chip stays until the flower has bloomed a while";
        }
        if (emptied < 0 && now == "_") {
            emptied = frame;
        }
        if (bush < 0 && now == "b1") {
            bush = frame;
            EXPECT_GT(emptied, 0) << "the cell is empty before the bush";
        }
    }
    ASSERT_GT(landed, 0);
    EXPECT_NEAR(emptied - landed, 19, 1);  // 316 ms
    EXPECT_NEAR(bush - landed, 45, 1);     // 750 ms
}

TEST(MonsterAttacks, PoacherShowsTheCageTheCellWillWear) {
    MonsterScene scene;
    scene.Load(kBoard, MONSTER_TYPE::POACHER);
    BoardController& board = scene.h.board();
    // Chain level before the cage lands, and the picture shown: one chain more, three at most.
    const std::pair<int, size_t> kCases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& [level, shown] : kCases) {
        SCOPED_TRACE(level);
        auto* cage = MonsterAtackEntities::Make<MonsterPoacherAtackEntity>(
            board, board.monsterPoacherAtackEntity);
        ASSERT_NE(cage, nullptr);
        TilePosition target(2, 2, 0.0f, 0.0f, 0.0f, level);
        cage->Prepare(target, scene.MonsterPosition(), target.position, 0, level);
        for (size_t i = 0; i < cage->cageLevels.size(); ++i) {
            EXPECT_EQ(cage->cageLevels[i]->gameObject().activeSelf(), i == shown) << i;
        }
        EXPECT_EQ(cage->cageSprite.get(), cage->cageLevels[shown].get());
    }
}

// --- Tornado --------------------------------------------------------------------------------

TEST(MonsterAttacks, TornadoHandsOverToTheShuffleAfterOnePointThreeSecondsWhileItsSpiralsTurnOn) {
    MonsterScene scene;
    scene.Load(kBoard, MONSTER_TYPE::TORNADO);
    const auto before = scene.Cells();
    scene.Strike();
    auto& tornado = scene.atackAs<MonsterTornadoAtack>();
    ASSERT_EQ(tornado.entities.size(), 5u);
    std::vector<engine::Ref<engine::GameObject>> spirals;
    for (const auto& spiral : tornado.entities) {
        spirals.push_back(&spiral->gameObject());
    }

    int frames = 0;
    while (!tornado.Finished() && frames < 200) {
        EXPECT_EQ(scene.h.board().handPowerupId, 0) << "frame " << frames;
        scene.h.runner().Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 78, 1);  // 1.3 s
    // The shuffle starts in that frame, the board as it was; the spirals still whirl.
    EXPECT_EQ(scene.h.board().handPowerupId, 2);
    EXPECT_FALSE(scene.h.board().handPowerupPositions.empty());
    EXPECT_TRUE(scene.ChangedSince(before).empty());
    ASSERT_EQ(tornado.entities.size(), 5u);
    for (const auto& spiral : tornado.entities) {
        EXPECT_FALSE(spiral->Finished());
    }
    // They widen round the middle of the board and fade out, the last 0.8 s after the first.
    const MonsterTornadoAtackEntity& first = *tornado.entities.front();
    const engine::Vector3 at = first.transform().localPosition();
    EXPECT_GT(std::hypot(at.x, at.y), 0.5f);
    int more = 0;
    while (!tornado.entities.empty() && more < 400) {
        scene.h.runner().Step();
        ++more;
    }
    // Gone together once the last has lived its 2.5 s, 0.8 s after the first set out.
    EXPECT_NEAR(frames + more, 198, 2);
    for (const auto& spiral : spirals) {
        EXPECT_FALSE(spiral);
    }
}

// --- Robber ---------------------------------------------------------------------------------

TEST(MonsterAttacks, RobberTakesItsChipsAtOnceAndTheirCopiesFlyIntoIt) {
    // Five chips to take, the rainbow and a thief among them; the rest are bushes the robber
    // leaves alone.
    constexpr const char* kFive = R"(
moves: 50
1/M 2/M R  3  6  b2
3/M 4/M 1t 5  b2 b2
b2  b2  b2 b2 b2 b2
b2  b2  b2 b2 b2 b2
b2  b2  b2 b2 b2 b2
b2  b2  b2 b2 b2 b2
)";
    MonsterScene scene;
    scene.Load(kFive, MONSTER_TYPE::ROBBER);
    scene.h.tile(1, 2)->chip->thiefCounter = 12;
    const auto before = scene.Cells();
    scene.Strike();
    auto& robber = scene.atackAs<MonsterRobberAtack>();

    // Gone from the board before a copy has moved.
    const auto taken = scene.ChangedSince(before);
    EXPECT_EQ(taken.size(), 5u);
    for (const auto& [cell, token] : taken) {
        EXPECT_EQ(token, "_");
    }
    ASSERT_EQ(robber.entities.size(), 5u);
    std::map<std::string, int> sprites;
    for (const auto& copy : robber.entities) {
        const engine::GameObject& object = copy->gameObject();
        auto* view = object.GetComponent<ChipObjectScript>();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->enabled()) << "a copy is only a picture";
        const auto* picture = object.GetComponentInChildren<engine::SpriteRenderer>();
        ++sprites[picture != nullptr ? picture->sprite() : std::string()];
        if (engine::TextLabel* counter = view->thiefCounter.get()) {
            EXPECT_EQ(counter->text(), "9") << "a counter beyond 9 flies as 9";
        }
        EXPECT_EQ(copy->per[0], 0.0f);
    }
    EXPECT_EQ(sprites["Board/Chips/rainbow"], 1);

    // 150 ms apart, each ends in the monster's mouth, shrunk to nothing.
    const engine::Vector3 mouth = scene.MonsterPosition() + engine::Vector3{0.0f, 0.25f, 0.0f};
    std::vector<int> arrived(5, -1);
    const uint64_t struck = scene.h.engine().time().frameCount();
    for (int frame = 1; frame <= 300 && !robber.Finished(); ++frame) {
        scene.h.runner().Step();
        for (size_t i = 0; i < robber.entities.size(); ++i) {
            const MonsterRobberAtackEntity& copy = *robber.entities[i];
            if (arrived[i] < 0 && copy.Finished()) {
                arrived[i] = frame;
                const engine::Vector3 at = copy.transform().localPosition();
                EXPECT_NEAR(at.x, mouth.x, 1e-4f);
                EXPECT_NEAR(at.y, mouth.y, 1e-4f);
                EXPECT_NEAR(copy.transform().localScale().x, 0.0f, 0.05f);
            }
        }
    }
    EXPECT_TRUE(robber.Finished());
    // The last copy's arrival ends the attack, which clears the copies away in that frame.
    EXPECT_EQ(arrived.back(), -1);
    arrived.back() = static_cast<int>(scene.h.engine().time().frameCount() - struck);
    for (size_t i = 1; i < arrived.size(); ++i) {
        EXPECT_NEAR(arrived[i] - arrived[i - 1], 9, 1);  // 150 ms
    }
    EXPECT_NEAR(arrived[0], 50, 1);  // 0.83 s
}

TEST(MonsterAttacks, RobberCopyCurvesToTheRightOfItsWay) {
    MonsterScene scene;
    scene.Load(kBoard, MONSTER_TYPE::ROBBER);
    BoardController& board = scene.h.board();
    engine::GameObject* object = board.engine().CreateObject("copy", &board.transform());
    auto* copy = object->AddComponent<MonsterRobberAtackEntity>();
    // Straight up to the monster: the curve bends to the right (east), as far out as the
    // way is long.
    copy->Prepare({1.0f, -2.0f, 0.0f}, {1.0f, 2.0f, -8.0f}, 0);
    EXPECT_EQ(copy->midPosition, (engine::Vector3{5.0f, 0.0f, -10.0f}));
    EXPECT_EQ(copy->endPosition, (engine::Vector3{1.0f, 2.25f, -10.0f}));
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{1.0f, -2.0f, -10.0f}));
}

// --- Gnome ----------------------------------------------------------------------------------

// Two fruits stacked in columns 2 and 4: the first attack swaps the lower ones with the chips
// at the top, the second the upper ones with the chips in row 1.
constexpr const char* kFruits = R"(
moves: 50
1/M 2/M 3 4 5 6
3/M 4/M 5 6 1 2
5   6   1 2 3 4
2   3   F 5 F 1
4   5   F 1 F 3
1   1   2 1 4 5
)";

TEST(MonsterAttacks, GnomesSwapEachFruitWithTheChipAboveIt) {
    MonsterScene scene;
    scene.Load(kFruits, MONSTER_TYPE::GNOME);
    scene.Strike();
    auto& gnomes = scene.atackAs<MonsterGnomeAtack>();
    ASSERT_EQ(gnomes.entities.size(), 4u);
    // Pair by pair: A takes the fruit to the chip, B (200 ms behind) the chip to the fruit.
    const struct {
        int fromR, fromC, toR, toC, delayMs;
        float direction;
    } kGnomes[] = {{4, 2, 0, 2, 0, 1.0f},
                   {0, 2, 4, 2, 200, -1.0f},
                   {4, 4, 0, 4, 1500, 1.0f},
                   {0, 4, 4, 4, 1700, -1.0f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const MonsterGnomeAtackEntity& gnome = *gnomes.entities[i];
        EXPECT_EQ(gnome.startTilePosition.r, kGnomes[i].fromR);
        EXPECT_EQ(gnome.startTilePosition.c, kGnomes[i].fromC);
        EXPECT_EQ(gnome.endTilePosition.r, kGnomes[i].toR);
        EXPECT_EQ(gnome.endTilePosition.c, kGnomes[i].toC);
        EXPECT_FLOAT_EQ(gnome.delay,
                        Library::TimeToPerStep(std::max(kGnomes[i].delayMs, 1), 60.0f));
        EXPECT_EQ(gnome.direction, kGnomes[i].direction);
        EXPECT_EQ(gnome.speed, MonsterGnomeAtackEntity::kSpeed);
    }

    // Both cells stand empty between a take and its drop.
    bool bothEmpty = false;
    int frames = 0;
    while (!gnomes.Finished() && frames < 1200) {
        scene.h.runner().Step();
        ++frames;
        bothEmpty = bothEmpty || (scene.h.Cell(4, 2) == "_" && scene.h.Cell(0, 2) == "_");
    }
    EXPECT_TRUE(gnomes.Finished());
    EXPECT_TRUE(bothEmpty);
    EXPECT_EQ(scene.h.Cell(0, 2), "F");
    EXPECT_EQ(scene.h.Cell(4, 2), "3");
    EXPECT_EQ(scene.h.Cell(0, 4), "F");
    EXPECT_EQ(scene.h.Cell(4, 4), "5");
    EXPECT_EQ(gnomes.atacksCount, 1);
}

TEST(MonsterAttacks, LaterGnomeAttacksAreQuickerAndOnlyThoseThatSentGnomesCount) {
    MonsterScene scene;
    scene.Load(kFruits, MONSTER_TYPE::GNOME);
    auto& gnomes = scene.atackAs<MonsterGnomeAtack>();
    scene.Strike();
    scene.RunAtack();
    ASSERT_TRUE(scene.h.RunUntilSettled());
    ASSERT_EQ(gnomes.atacksCount, 1);

    scene.Strike();
    ASSERT_EQ(gnomes.entities.size(), 4u);
    // Pairs 1111 ms apart (truncated), B 200 ms behind A; every leg at the quicker pace.
    const int kDelays[] = {0, 200, 1111, 1311};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(gnomes.entities[i]->delay,
                        Library::TimeToPerStep(std::max(kDelays[i], 1), 60.0f))
            << i;
        EXPECT_EQ(gnomes.entities[i]->speed, MonsterGnomeAtackEntity::kFastSpeed) << i;
    }
    EXPECT_EQ(gnomes.entities[0]->startTilePosition.r, 3);
    EXPECT_EQ(gnomes.entities[0]->endTilePosition.r, 1);
    scene.RunAtack();
    EXPECT_EQ(gnomes.atacksCount, 2);
    EXPECT_EQ(scene.h.Cell(1, 2), "F");
    EXPECT_EQ(scene.h.Cell(3, 2), "5");
}

TEST(MonsterAttacks, AGnomeAttackWithoutFruitsEndsAtOnceAndDoesNotCount) {
    MonsterScene scene;
    scene.Load(kBoard, MONSTER_TYPE::GNOME);
    scene.Strike();
    EXPECT_EQ(scene.RunAtack(), 1);
    EXPECT_EQ(scene.atackAs<MonsterGnomeAtack>().atacksCount, 0);
}

}  // namespace

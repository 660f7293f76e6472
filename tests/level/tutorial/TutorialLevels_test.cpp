// The packaged tutorial levels against their tips: each level is played headless through its
// tips as the level's own tutorial shows them, on several seeds, by a player following the
// hands. Every swap is made with the pointer, while its tip is fully shown, on the board the
// earlier tips left; it must be taken, spend a move and set off what the tip's text names.
// Every powerup tip is passed with the powerup button and a cell, every tap tip with a click,
// and the level comes to "all tips done". A level whose layout drifts from its tips fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/monster/Monster.h"
#include "common/ChipId.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "level/tutorial/Tutorial.h"
#include "level/tutorial/TutorialOverlay.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/TitleScreenPass.h"

namespace {

// Each level is played once with each seed, so a tip may not depend on one lucky fall of new
// chips.
constexpr uint32_t kSeeds[] = {1, 7, 2024};
// One minute at sixty frames a second, 3600 frames. It is a limit for the waits below, which end
// as soon as their condition holds.
constexpr uint64_t kSettleFrames = 60 * 60;

// The level scene as the game opens it, past the title screen: the application object made
// level `number` the active one, and the scene's curtain has opened on it.
class TutorialLevel {
public:
    // The order matters: old application state goes first, the scenes are registered before one is
    // loaded, and the title has to be passed before a level can be made active. The checks are
    // EXPECT because a constructor cannot use ASSERT, so the test itself asserts the level number
    // afterwards.
    TutorialLevel(int number, uint32_t seed)
        : number_(number), runner_(engine::EngineConfig{seed}) {
        testing_support::ResetApplicationState();
        GameScenes::Register(engine());
        EXPECT_TRUE(engine().scenes().LoadScene(GameScenes::FirstScene()));
        EXPECT_TRUE(testing_support::TitleScreenPass::PressPlay(runner_, 600));
        EXPECT_TRUE(runner_.RunUntil(
            [this] { return engine().scenes().activeScene() == GameScenes::kCoreGame; }, 600));
        // The level the map stand-in opened first makes way for this one, in a scene of its own
        // (built at the start of the next frame).
        EXPECT_TRUE(PersistenceObject::instance()->SetActiveLevel(number));
        EXPECT_TRUE(engine().scenes().LoadScene(GameScenes::kCoreGame));
        EXPECT_TRUE(runner_.RunUntil(
            [this] {
                // The scene change is carried out on a later frame, so until then this may still
                // be the earlier level's controller, or none at all. The pending flag and the
                // level number tell them apart.
                const GameController* game = GameController::instance();
                return !engine().scenes().changePending() && game != nullptr &&
                       game->levelNumber == number_ && game->IsLevelStarted();
            },
            600));
    }
    // Runs before the members are destroyed, so the engine and its data folder still exist.
    // Without it the progress and powerups of one run would carry over into the next seed.
    ~TutorialLevel() { ProfileManager::instance().ClearProfile(); }

    engine::Engine& engine() { return runner_.engine(); }
    engine::HeadlessRunner& runner() { return runner_; }
    // Looked up on each call, because loading the scene again replaces the controller.
    GameController& game() const { return *GameController::instance(); }
    BoardController& board() const { return *BoardController::instance(); }
    Tutorial& tutorial() const { return *game().tutorialScript; }
    const Tile* tile(int r, int c) const { return board().TileAt(r, c); }
    std::string Board() const { return BoardText::Print(board()); }

    // Frames until the tip is on screen and fully shown.
    bool WaitForTip(int id) {
        return runner_.RunUntil(
            [this, id] {
                const TutorialTip* tip = tutorial().actTip();
                const TutorialOverlay* view = tutorial().overlay.get();
                return tip != nullptr && tip->id == id && view != nullptr && view->Alpha() == 1.0f;
            },
            kSettleFrames);
    }
    // Frames until the tip has faded out.
    bool WaitUntilGone(int id) {
        return runner_.RunUntil(
            [this, id] {
                const TutorialTip* tip = tutorial().actTip();
                // Another tip in its place also counts as gone, since a following tip may come at
                // once and leave no moment without one.
                return tip == nullptr || tip->id != id;
            },
            kSettleFrames);
    }

    // A quiet board is not enough: the tokens on their way to the objective slots must have landed
    // too, before a check reads the counts.
    bool Settle() {
        return runner_.RunUntil(
            [this] { return !board().busy && game().objectiveChargersCount == 0; }, kSettleFrames);
    }

    // A cell's x is its row and its y the column, as PlainCell fills it. The board gives the place
    // in its own space, and its transform turns that into a world position.
    engine::Vector2 CellWorld(TutorialTip::Cell cell) const {
        return board().transform().TransformPoint(board().CellPosition(cell.x, cell.y)).xy();
    }

    // The player's drag: press on the first cell, move onto the second, release there. True
    // when the board took it as a swap.
    bool Drag(TutorialTip::Cell from, TutorialTip::Cell to) {
        runner_.PressAt(CellWorld(from));
        // PressAt and ReleaseAt take world positions, but the pointer is set in screen ones, hence
        // the camera's conversion.
        engine().input().SetPointerPosition(
            engine().camera().WorldToScreenPoint(engine::Vector3(CellWorld(to))).xy());
        // The button is still down in this frame, so the board sees the pointer move as a drag
        // onto the second cell.
        runner_.Step();
        // Read before the release: the board takes the swap when the pointer reaches the
        // neighbour, not when the button goes up.
        const bool taken = board().swapingTile1 != nullptr;
        runner_.ReleaseAt(CellWorld(to));
        return taken;
    }

    // A click beside the board, on the level's background.
    void ClickBesideTheBoard() {
        const engine::Vector2 view = engine().camera().viewSize();
        const engine::Vector3 centre = engine().camera().position();
        // The view's edge lies half its width from the centre, so 0.49 puts the click just inside
        // the left edge, at the height of row 3.
        runner_.TapAt({centre.x - 0.49f * view.x, CellWorld({3, 0}).y});
    }

    void TapPowerupButton(int id) {
        // Powerup ids start at 1 and the arrays at 0, so powerup 1 is in place 0.
        const engine::GameObject* button =
            game().powerupButtonsPortrait[static_cast<size_t>(id - 1)].get();
        ASSERT_NE(button, nullptr);
        runner_.TapAt(button->transform().position().xy());
    }

    // A cell every powerup works on: a gem with nothing over it, near the middle.
    std::optional<TutorialTip::Cell> PlainCell() const {
        // Searches a square that grows from the middle: rows and columns 3 to 4 first, then 2 to
        // 5, and with d = 3 the whole 0 to 7 of an 8 x 8 board. Inner cells are looked at again
        // each time, which does no harm as they have already failed. Beyond a board's edge the
        // null test skips the cell.
        for (int d = 0; d < board().Dim(); ++d) {
            for (int r = 3 - d; r <= 4 + d; ++r) {
                for (int c = 3 - d; c <= 4 + d; ++c) {
                    const Tile* t = tile(r, c);
                    // Ids 1 to 6 are the plain gems; the remaining conditions reject a gem that is
                    // marked, held in place or lying on a covered cell.
                    if (t != nullptr && t->chip && t->chip->id >= 1 && t->chip->id <= 6 &&
                        !t->chip->isMushroom && !t->chip->isThief && t->CanMoveChip() &&
                        t->gooLevel == 0 && !t->greenTile) {
                        return TutorialTip::Cell{r, c};
                    }
                }
            }
        }
        return std::nullopt;
    }

private:
    int number_ = 0;
    testing_support::TitleScreenPass title_;  // the title's version check asks no server
    engine::TempDataFolder dataFolder_;       // made before the engine: the profile is saved there
    // Last of the members, so it is destroyed first, while the data folder is still there.
    engine::HeadlessRunner runner_;
};

// What the game counted before a tip's move, for the checks of what the move did.
struct Before {
    std::array<int, 3> objectives{};
    int firedSpecials = 0;
    int firedRainbows = 0;
    int points = 0;
    int moves = 0;
};

using Check = std::function<void(TutorialLevel&, const Before&)>;

// Returns 0 for a missing tile as well as for a tile without a chip, so Holds needs no null tests
// of its own.
int ChipAt(const TutorialLevel& level, int r, int c) {
    const Tile* t = level.tile(r, c);
    return t != nullptr && t->chip ? t->chip->id : 0;
}

Check Holds(int r, int c, CHIP_SPECIAL_KIND kind, const char* what) {
    // Everything is captured by value, because the check runs long after Holds has returned. The
    // text is kept as a pointer, so it has to be a string literal or something else that lives as
    // long.
    return [=](TutorialLevel& level, const Before&) {
        EXPECT_EQ(ChipSpecialKind(static_cast<CHIP_ID>(ChipAt(level, r, c))), kind)
            << what << " at " << r << "," << c << "\n"
            << level.Board();
    };
}

Check Fired(int specials, int rainbows, const char* what) {
    // Compares with the counts from before the move, since the game's own run over the whole
    // level. At least so many is enough, because a cascade of new chips may fire more.
    return [=](TutorialLevel& level, const Before& before) {
        EXPECT_GE(level.game().stats_firedSuperAnimals - before.firedSpecials, specials) << what;
        EXPECT_GE(level.game().stats_firedRainbows - before.firedRainbows, rainbows) << what;
    };
}

// The first objective slot went down by `count`.
Check Collected(int count, const char* what) {
    // The slot counts down, so what was collected is the earlier count minus the present one. It
    // must match exactly, unlike in Fired.
    return [=](TutorialLevel& level, const Before& before) {
        EXPECT_EQ(before.objectives[0] - level.game().objectivesState[0].count, count) << what;
    };
}

// Goes through the whole list even when an early check fails, so one run reports everything that
// went wrong with the move.
Check All(std::vector<Check> checks) {
    return [checks](TutorialLevel& level, const Before& before) {
        for (const Check& check : checks) {
            check(level, before);
        }
    };
}

Check Tiles(std::function<bool(const Tile&)> holds, std::vector<std::pair<int, int>> cells,
            const char* what) {
    return [=](TutorialLevel& level, const Before&) {
        for (const auto& [r, c] : cells) {
            const Tile* t = level.tile(r, c);
            // A fatal failure here leaves just this check, but it stays recorded, and the loop in
            // the test stops on it.
            ASSERT_NE(t, nullptr) << r << "," << c;
            EXPECT_TRUE(holds(*t)) << what << " at " << r << "," << c << "\n" << level.Board();
        }
    };
}

// What each tip's move must have set off, by level and tip id; every move also has to be
// taken and spend one move.
const std::map<int, std::map<int, Check>>& Effects() {
    using K = CHIP_SPECIAL_KIND;
    // Built at the first call and kept, so pointers to its checks stay valid while levels are
    // played. A tip without an entry, such as those of level 351, is played with the general
    // checks alone.
    static const std::map<int, std::map<int, Check>> effects = {
        {1, {{1, Collected(3, "three red gems")}, {2, Collected(3, "three more")}}},
        {2,
         {{1, Holds(3, 3, K::BOMB, "the bomb of the L")},
          {2, Fired(1, 0, "the bomb went off")},
          {3, Holds(4, 2, K::VERTICAL_LINER, "the liner of the four, upright as the swap")},
          {4, Fired(1, 0, "the liner went off")}}},
        {3,
         {{1, All({Fired(3, 0, "the liner fired three times across the bomb"),
                   Tiles([](const Tile& t) { return !t.chip || !Chip::IsSpecial(t.chip->id); },
                         {{3, 4}, {4, 4}}, "both specials spent")})},
          {2, Holds(6, 4, K::RAINBOW, "the rainbow of the five, fallen to the bottom")},
          {3, Fired(0, 1, "the rainbow went off")}}},
        {5, {{1, Fired(1, 1, "the rainbow and the bomb's colour")}}},
        {7, {{2, Collected(2, "two golden spaces")}}},
        {9,
         {{2, Tiles([](const Tile& t) { return t.chainLevel == 0; }, {{2, 5}}, "cage broken")},
          {3, Tiles([](const Tile& t) { return t.chainLevel == 0; }, {{5, 2}}, "cage broken")}}},
        {15,
         {{2,
           [](TutorialLevel& level, const Before& before) {
               EXPECT_EQ(before.objectives[0] - level.game().objectivesState[0].count, 1)
                   << "one hit on the Ent";
               // The hit must not finish the monster, because the tips are not meant to win the
               // level.
               ASSERT_NE(level.board().monsterScript.get(), nullptr);
           }}}},
        {21,
         {{2, All({Tiles([](const Tile& t) { return t.boxLevel == 1; }, {{3, 4}, {4, 4}},
                         "ice cracked"),
                   Collected(3, "three golden spaces of column 5")})}}},
        {25,
         {{2, Tiles([](const Tile& t) { return t.chip && t.chip->id == 501; }, {{6, 4}},
                    "the potion one row down")},
          {3, Collected(1, "the potion fell off the bottom row")}}},
        {42,
         {{2, Holds(5, 4, K::HORIZONTAL_LINER, "the row destroyer, fallen into row 5")},
          {3, All({Fired(1, 0, "the row destroyer went off"),
                   Collected(2, "the two morions of row 5")})},
          {4, Holds(2, 6, K::BOMB, "the bomb of the L")},
          {5, All({Fired(1, 0, "the bomb went off"), Collected(1, "the morion below it"),
                   [](TutorialLevel& level, const Before&) {
                       // The level starts with 4, tip 3 takes 2 and this one takes 1, so 4 - 2 - 1
                       // = 1 is left.
                       EXPECT_EQ(level.game().objectivesState[0].count, 1) << "one to go";
                   }})}}},
        {101,
         {{2, Holds(4, 5, K::HORIZONTAL_LINER, "the liner of the four, fallen one row")},
          {3, All({Fired(1, 0, "the liner went off"),
                   Tiles([](const Tile& t) { return t.stoneLevel == 0 && t.gooLevel == 1; },
                         {{3, 0}, {3, 1}, {3, 6}, {3, 7}}, "the rocks of row 3 broken"),
                   Tiles([](const Tile& t) { return t.stoneLevel == 1; },
                         {{2, 0}, {4, 1}, {2, 7}, {4, 6}}, "the other rocks whole")})}}},
        {141, {{2, Collected(3, "three crystals beside the line")}}},
        {221, {{2, Collected(1, "the mushroom of row 3")}, {3, Collected(1, "the one of row 1")}}},
        {281,
         {{2, All({Tiles([](const Tile& t) { return !t.grass; }, {{5, 6}, {6, 6}, {7, 6}},
                         "the ivy beside the line gone"),
                   Tiles([](const Tile& t) { return t.grass; }, {{6, 2}, {5, 7}},
                         "the forced growth")})},
          {4, Tiles([](const Tile& t) { return !t.grass; }, {{5, 7}, {6, 7}, {7, 7}},
                    "the right edge cleared")}}},
        {387,
         {{2, Tiles([](const Tile& t) { return t.greenTile; }, {{4, 5}, {4, 6}},
                    "the line turned green")},
          {3, Tiles([](const Tile& t) { return t.greenTile; }, {{3, 6}, {5, 6}},
                    "the green spread on")}}},
    };
    return effects;
}

int CountChips(const TutorialLevel& level, int id) {
    int count = 0;
    // The grid holds null where the board has no tile.
    for (const Tile* t : level.board().grid) {
        count += t != nullptr && t->chip && t->chip->id == id ? 1 : 0;
    }
    return count;
}

// What the tips' texts say of a level as it starts.
void CheckWhatTheTextsSay(const TutorialLevel& level, int number) {
    const GameController& game = level.game();
    // The slot keeps its id as a plain number, so the enum value is converted before they are
    // compared.
    const auto firstSlot = [&](OBJECTIVE_ID id, int count) {
        EXPECT_EQ(game.objectivesState[0].id, static_cast<int>(id));
        EXPECT_EQ(game.objectivesState[0].count, count);
    };
    // A level not listed here makes no such claim, so the default is not a failure.
    switch (number) {
        case 8:
        case 19:
        case 30:
        case 45:
        case 57:
            EXPECT_EQ(level.board().Dim(), 8) << "the powerup tip opens an 8 x 8 board";
            break;
        case 15:
            EXPECT_TRUE(level.board().haveMonster) << "the Dark Ent";
            break;
        case 16:
            firstSlot(OBJECTIVE_ID::POINTS, 35000);
            break;
        case 25:
            EXPECT_EQ(CountChips(level, static_cast<int>(CHIP_ID::FRUITS)), 3);
            firstSlot(OBJECTIVE_ID::FRUITS, 3);
            break;
        case 42:
            EXPECT_EQ(CountChips(level, static_cast<int>(CHIP_ID::CHIP_HEDGEHOG)), 4);
            firstSlot(OBJECTIVE_ID::CHIP_HEDGEHOG, 4);
            break;
        default:
            break;
    }
}

// Has to be called after the tip has come and before the player acts, or the differences would
// include earlier moves or miss this one.
Before Take(const TutorialLevel& level) {
    Before before;
    for (size_t i = 0; i < before.objectives.size(); ++i) {
        before.objectives[i] = level.game().objectivesState[i].count;
    }
    before.firedSpecials = level.game().stats_firedSuperAnimals;
    before.firedRainbows = level.game().stats_firedRainbows;
    before.points = level.game().points;
    before.moves = level.game().moves;
    return before;
}

// Plays one tip as the player it teaches would.
void PlayTip(TutorialLevel& level, const TutorialTip& tip, const Check* effect) {
    // Adds the tip's id to each failure below, also to those reported from inside the effect
    // checks.
    SCOPED_TRACE("tip " + std::to_string(tip.id));
    ASSERT_TRUE(level.WaitForTip(tip.id)) << "the tip did not come\n" << level.Board();
    GameController& game = level.game();
    const Before before = Take(level);
    // The tip's hide condition decides what the player does. The first one found in this order is
    // taken, and a tip with none of the four fails, as this player could not end it.
    if (tip.hideConditions.count(HIDE_CONDITION::MAKE_MATCH) != 0) {
        // The swap is read from the hand's path, so the tip has to show a hand that moves from one
        // cell to another.
        ASSERT_TRUE(tip.showHand && tip.lerpHand);
        for (const TutorialTip::Cell& cell : {tip.handStart, tip.handEnd}) {
            // Both ends must be open to the player, otherwise the hand would point at a swap that
            // the tip itself blocks.
            EXPECT_NE(std::find(tip.enabledTiles.begin(), tip.enabledTiles.end(), cell),
                      tip.enabledTiles.end())
                << "the hand's cell " << cell.x << "," << cell.y << " is not one the tip opens";
        }
        ASSERT_TRUE(level.Drag(tip.handStart, tip.handEnd)) << "the board did not take the swap\n"
                                                            << level.Board();
        // The cascade has to end first, because the points and the places of the chips still
        // change while it runs.
        ASSERT_TRUE(level.Settle()) << "the board did not settle after the swap";
        EXPECT_EQ(game.moves, before.moves - 1) << "the swap spends one move\n" << level.Board();
        EXPECT_GT(game.points, before.points) << "the swap matched nothing";
    } else if (tip.hideConditions.count(HIDE_CONDITION::MOUSE_CLICK) != 0) {
        level.ClickBesideTheBoard();
        // The click that closes a tip must not cost a move.
        EXPECT_EQ(game.moves, before.moves);
    } else if (tip.hideConditions.count(HIDE_CONDITION::POWERUP_SELLECTED) != 0) {
        // The tip has to open exactly one powerup, and this takes its id to know which button to
        // press.
        ASSERT_EQ(tip.enabledPowerups.size(), 1u);
        const int id = tip.enabledPowerups[0];
        level.TapPowerupButton(id);
        EXPECT_TRUE(game.tutorialFlag_powerupSelected) << "the button did not pick its powerup";
        EXPECT_EQ(game.ActiveHandPowerupId(), id);
    } else if (tip.hideConditions.count(HIDE_CONDITION::POWERUP_USED) != 0) {
        const int id = game.ActiveHandPowerupId();
        // Relies on an earlier tip having left a powerup picked; ids start at 1, so 0 means an
        // empty hand.
        ASSERT_GE(id, 1) << "no powerup picked";
        // The stock is read before the cell is tapped, so that exactly one used powerup shows
        // afterwards.
        const int count = ProfileManager::instance().profile.powerups[static_cast<size_t>(id - 1)];
        const std::optional<TutorialTip::Cell> cell = level.PlainCell();
        ASSERT_TRUE(cell);
        level.runner().TapAt(level.CellWorld(*cell));
        ASSERT_TRUE(level.Settle()) << "the powerup did not end";
        EXPECT_EQ(ProfileManager::instance().profile.powerups[static_cast<size_t>(id - 1)],
                  count - 1);
        EXPECT_EQ(game.moves, before.moves) << "a powerup spends no move";
    } else {
        FAIL() << "a tip that nothing ends";
    }
    // A tip that its own action does not end would hold up the rest of the level, so it fails here
    // by its id.
    ASSERT_TRUE(level.WaitUntilGone(tip.id)) << "the tip did not end";
    // A picked powerup holds the board until it is used; the tip after it comes all the same.
    if (game.ActiveHandPowerupId() == 0) {
        ASSERT_TRUE(level.Settle());
    }
    // Checked last, with the board at rest and before the next tip is played. A chip that was made
    // higher up has then fallen to the cell the check names, as the rainbow of level 3 has to row
    // 6.
    if (effect != nullptr) {
        (*effect)(level, before);
    }
}

class TutorialLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(TutorialLevelsTest, EveryTipFindsOnTheBoardWhatItNames) {
    const int number = GetParam();
    const auto& effects = Effects();
    const auto levelEffects = effects.find(number);
    for (const uint32_t seed : kSeeds) {
        SCOPED_TRACE("level " + std::to_string(number) + ", seed " + std::to_string(seed));
        // Made anew for each seed and destroyed at the end of the round, so no board or profile
        // passes from one seed to the next.
        TutorialLevel level(number, seed);
        ASSERT_EQ(level.game().levelNumber, number);
        // A copy, so the loop does not depend on the tutorial's own list while that is being
        // played.
        const std::vector<TutorialTip> tips = level.tutorial().tips;
        ASSERT_FALSE(tips.empty());
        CheckWhatTheTextsSay(level, number);
        for (const TutorialTip& tip : tips) {
            const Check* effect = nullptr;
            if (levelEffects != effects.end()) {
                const auto it = levelEffects->second.find(tip.id);
                // Stays null when the level is listed but this tip is not, and PlayTip then leaves
                // the extra check out.
                effect = it != levelEffects->second.end() ? &it->second : nullptr;
            }
            PlayTip(level, tip, effect);
            // An ASSERT inside PlayTip returns from that function alone. Without this test the
            // remaining tips would run on a board they do not fit and bury the first failure under
            // others.
            if (HasFatalFailure()) {
                return;
            }
        }
        ASSERT_TRUE(
            level.runner().RunUntil([&] { return level.tutorial().AllTipsDone(); }, kSettleFrames));
        // The count of executed tips must match the list, so a tip that was skipped or counted
        // twice is noticed.
        EXPECT_EQ(level.tutorial().executedTips.size(), tips.size());
        ASSERT_TRUE(level.Settle());
        // After the tips the player must still have a level to play: not won, not lost and with
        // moves left.
        EXPECT_FALSE(level.game().IsLevelFinished()) << "the tips alone won the level";
        EXPECT_FALSE(level.game().lockUpdate) << "the tips alone lost the level";
        EXPECT_GT(level.game().moves, 0);
    }
}

// The function at the end names each case after its level, as in Level42, so a failure or a test
// filter gives the level and not its place in this list.
INSTANTIATE_TEST_SUITE_P(PackagedLevels, TutorialLevelsTest,
                         ::testing::Values(1, 2, 3, 5, 7, 8, 9, 15, 16, 19, 21, 25, 30, 42, 45, 57,
                                           101, 141, 221, 281, 351, 387),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace

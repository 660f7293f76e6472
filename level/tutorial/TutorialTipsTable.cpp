// The game's tips, level by level. Each ordinary tip is one row below, in the order it shows;
// the five levels where a powerup is introduced share one pair of tips and show them only once
// per player.
#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "common/Constans.h"
#include "common/Enums.h"
#include "level/GameController.h"
#include "level/tutorial/Tutorial.h"

namespace {

// What a tip asks of the player, and so what ends it.
enum class TipKind {
    kMatch,      // the swap its hand shows: ends when a move is spent
    kTap,        // something on the board to look at: ends on a click
    kObjective,  // the first objective slot circled: ends on a click
};

using Cells = std::vector<int>;

struct Hand {
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
    float rotation = 0.0f;
};

struct TipRow {
    int level = 0;
    TipKind kind = TipKind::kTap;
    int afterTip = 0;  // 0: the level's first tip, shown as soon as the board is idle
    Cells enabled;
    Cells cutOut;
    Hand hand;
    const char* tag = "";
    const char* text = "";
    DIRECTION balloon = DIRECTION::UP;
};

// Cells as flat (row, column) pairs.
Cells At(std::initializer_list<int> pairs) {
    return Cells(pairs);
}

// The cells of rows r0..r1 by columns c0..c1, row by row.
Cells Block(int r0, int r1, int c0, int c1) {
    Cells cells;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            cells.push_back(r);
            cells.push_back(c);
        }
    }
    return cells;
}

Cells Join(std::initializer_list<Cells> parts) {
    Cells cells;
    for (const Cells& part : parts) {
        cells.insert(cells.end(), part.begin(), part.end());
    }
    return cells;
}

TipRow Match(int level, int afterTip, Cells enabled, Cells cutOut, Hand hand, const char* tag,
             const char* text, DIRECTION balloon) {
    return {level, TipKind::kMatch, afterTip, std::move(enabled), std::move(cutOut), hand, tag,
            text,  balloon};
}

TipRow Tap(int level, int afterTip, Cells cutOut, const char* tag, const char* text,
           DIRECTION balloon) {
    return {level, TipKind::kTap, afterTip, {}, std::move(cutOut), {}, tag, text, balloon};
}

TipRow Objective(int level, int afterTip, const char* tag, const char* text) {
    return {level, TipKind::kObjective, afterTip, {}, {}, {}, tag, text, DIRECTION::DOWN};
}

constexpr DIRECTION kUp = DIRECTION::UP;
constexpr DIRECTION kDown = DIRECTION::DOWN;

const std::vector<TipRow>& OrdinaryTips() {
    static const std::vector<TipRow> rows = {
        // Level 1: a first line, then one in the other direction, then what the level wants.
        Match(1, 0, At({4, 2, 5, 2}), At({4, 2, 5, 1, 5, 2, 5, 3}), {4, 2, 5, 2, 0.0f},
              "TUTORIAL_1_1", "Swap these tiles to match three identical gems", kUp),
        Match(1, 1, At({2, 3, 2, 4}), At({2, 3, 2, 4, 3, 4, 4, 4}), {2, 3, 2, 4, 225.0f},
              "TUTORIAL_1_2", "Now swap these: make matches horizontally and vertically", kDown),
        Objective(1, 2, "TUTORIAL_1_3", "Match the specified number of gems to complete the level"),

        // Level 2: the bomb and the liner, each made and then set off.
        Match(2, 0, At({4, 3, 3, 3}), At({1, 3, 2, 3, 3, 3, 4, 3, 3, 4, 3, 5}), {4, 3, 3, 3, 90.0f},
              "TUTORIAL_2_1",
              "Making a horizontal and vertical match at the same time creates a Super Gem: Bomb",
              kDown),
        Match(2, 1, At({3, 3, 3, 2}), At({3, 0, 3, 1, 3, 2, 3, 3}), {3, 3, 3, 2, 0.0f},
              "TUTORIAL_2_2", "Make a match using a bomb to set off an explosion!", kUp),
        Match(2, 2, At({3, 2, 4, 2}), At({4, 0, 4, 1, 4, 2, 4, 3, 3, 2}), {3, 2, 4, 2, 0.0f},
              "TUTORIAL_2_3",
              "Match four tiles to create a Super Gem which can pop a whole line of tiles", kUp),
        Match(2, 3, At({4, 2, 4, 1}), At({3, 1, 4, 1, 5, 1, 4, 2}), {4, 2, 4, 1, 90.0f},
              "TUTORIAL_2_4",
              "Make a match with a the Super Gem to wipe out all tiles in the direction of the "
              "arrows",
              kUp),

        // Level 3: two specials swapped together, then the rainbow made and swapped.
        Match(3, 0, At({4, 4, 3, 4}), At({4, 4, 3, 4}), {4, 4, 3, 4, -90.0f}, "TUTORIAL_3_1",
              "Swap two Super Gems to combine their effects - no match is needed!", kUp),
        Match(3, 1, At({4, 5, 4, 4}), At({2, 4, 3, 4, 4, 4, 5, 4, 6, 4, 4, 5}), {4, 5, 4, 4, 90.0f},
              "TUTORIAL_3_2", "Match five tiles to create a rainbow gem", kUp),
        Match(3, 2, At({6, 4, 6, 5}), At({6, 4, 6, 5}), {6, 4, 6, 5, 0.0f}, "TUTORIAL_3_3",
              "Swap a rainbow gem with any tile to destroy all matching tiles on the board!", kUp),

        // Level 5: a rainbow with a special.
        Match(5, 0, At({4, 3, 4, 4}), At({4, 3, 4, 4}), {4, 3, 4, 4, 0.0f}, "TUTORIAL_5_1",
              "Swap a rainbow with any Super Gem to apply that gem's effect to all gems of the "
              "same color",
              kUp),

        // Level 7: golden spaces.
        Tap(7, 0, Block(0, 3, 0, 3), "TUTORIAL_7_1", "Some levels feature golden spaces", kDown),
        Match(7, 1, At({3, 0, 3, 1}), At({2, 0, 3, 0, 4, 0, 3, 1}), {3, 1, 3, 0, 90.0f},
              "TUTORIAL_7_2",
              "Match tiles over the golden spaces to clear them - some require more than one "
              "match",
              kUp),
        Objective(7, 2, "TUTORIAL_7_3", "Clear all golden spaces to complete the level"),

        // Level 9: cages. The third tip waits for the first, not the second; it still comes
        // after the second, since tips show one at a time in the order of the table.
        Tap(9, 0, Block(2, 4, 2, 5), "TUTORIAL_9_1", "Cages prevent tiles from being swapped",
            kDown),
        Match(9, 1, At({1, 6, 2, 6}), At({1, 6, 2, 5, 2, 6, 2, 7}), {1, 6, 2, 6, 0.0f},
              "TUTORIAL_9_2",
              "Make a match to break the cage. Stronger cages require multiple matches.", kDown),
        Match(9, 1, At({5, 3, 5, 4}), At({5, 1, 5, 2, 5, 3, 5, 4}), {5, 4, 5, 3, 0.0f},
              "TUTORIAL_9_3", "Let's break another cage.", kUp),

        // Level 15: the board monster.
        Tap(15, 0, Block(2, 5, 2, 5), "TUTORIAL_14_1", "Dark Ent wants to stop you!", kDown),
        Match(15, 1, At({5, 3, 5, 4, 5, 5, 6, 4}),
              At({3, 3, 3, 4, 4, 3, 4, 4, 5, 3, 5, 4, 5, 5, 6, 4}), {6, 4, 5, 4, 90.0f},
              "TUTORIAL_14_2", "Make matches next to him to get rid of the Ent!", kUp),

        // Level 16: a points objective.
        Objective(16, 0, "TUTORIAL_15_1",
                  "This level requires you to earn 35,000 points to complete it"),

        // Level 21: gold frozen in ice.
        Tap(21, 0, Block(2, 5, 2, 5), "TUTORIAL_21_1",
            "Uh oh, these golden spaces are frozen in ice!", kDown),
        Match(21, 1, At({4, 6, 4, 5}), At({3, 4, 4, 4, 3, 5, 4, 5, 5, 5, 4, 6}),
              {4, 6, 4, 5, -90.0f}, "TUTORIAL_21_2",
              "Making matches next to a frozen tile will break the ice a little", kUp),
        Tap(21, 2, Block(2, 5, 2, 5), "TUTORIAL_21_3",
            "Keep making matches until all the ice is removed", kDown),

        // Level 25: potions.
        Tap(25, 0, At({5, 4}), "TUTORIAL_25_1",
            "Potions can't be matched, but if you make them drop to the bottom row, they'll fall "
            "off the board",
            kUp),
        Match(25, 1, At({6, 6, 6, 5}), At({5, 4, 6, 3, 6, 4, 6, 5, 6, 6}), {6, 6, 6, 5, 0.0f},
              "TUTORIAL_25_2", "Match tiles underneath the potion to make it drop down", kUp),
        Match(25, 2, At({7, 1, 7, 2}), At({7, 1, 7, 2, 7, 3, 7, 4, 6, 4}), {7, 1, 7, 2, 0.0f},
              "TUTORIAL_25_3", "One more match and you'll be able to collect the potion!", kUp),
        Objective(25, 3, "TUTORIAL_25_4",
                  "Now do the same for the other two potions to complete the level"),

        // Level 42: morion gems.
        Tap(42, 0, At({2, 1, 2, 6, 5, 1, 5, 6}), "TUTORIAL_40_1",
            "Morion gems are tricky, because you'll never get more of them than are on the board "
            "to begin with, which makes them hard to match",
            kUp),
        Match(42, 1, At({4, 3, 4, 4}), At({2, 4, 3, 4, 4, 4, 5, 4, 4, 3}), {4, 3, 4, 4, -90.0f},
              "TUTORIAL_40_2",
              "Bombs and Super Gems are the easiest way to get rid of morion gems. Try making one "
              "now.",
              kUp),
        Match(42, 2, At({5, 2, 5, 3}), Block(5, 5, 1, 6), {5, 2, 5, 3, 0.0f}, "TUTORIAL_40_3",
              "Set off the row destroyer to clear the morion gems", kUp),
        Match(42, 3, At({2, 7, 2, 6}), At({0, 6, 1, 6, 2, 4, 2, 5, 2, 6, 2, 7}), {2, 7, 2, 6, 0.0f},
              "TUTORIAL_40_4", "Let's create a bomb to get rid of this one", kDown),
        Match(42, 4, At({1, 5, 1, 6}), At({0, 6, 1, 6, 2, 6, 3, 6, 1, 5}), {1, 5, 1, 6, -90.0f},
              "TUTORIAL_40_5", "Set off the bomb to clear this morion gem", kDown),
        Objective(42, 5, "TUTORIAL_40_6", "Just one more to go. You're on your own for this one!"),

        // Level 101: rocks over gold, which only specials break.
        Tap(101, 0, Join({Block(2, 4, 0, 1), Block(2, 4, 6, 7)}), "TUTORIAL_101_1",
            "These golden tiles are trapped behind some rocks! You’ll need to remove those first.",
            kDown),
        Match(101, 1, At({3, 4, 3, 5}), At({1, 5, 2, 5, 3, 5, 4, 5, 3, 4}), {3, 4, 3, 5, -90.0f},
              "TUTORIAL_101_2",
              "Rocks can only be destroyed by a Super Gem, so you’ll need to create one.", kDown),
        Match(101, 2, At({4, 5, 3, 5}), At({1, 5, 2, 5, 3, 5, 4, 5}), {4, 5, 3, 5, 90.0f},
              "TUTORIAL_101_3", "Great! Now activate that Super Gem to destroy some of the rocks.",
              kDown),
        Tap(101, 3, {}, "TUTORIAL_101_4",
            "Good job! Create more Super Gems to clear the rest of the rocks.", kDown),

        // Level 141: crystals.
        Tap(141, 0, Block(1, 2, 2, 5), "TUTORIAL_141_1", "There are some crystals on the board",
            kDown),
        Match(141, 1, At({3, 5, 3, 4}), Block(2, 3, 2, 5), {3, 5, 3, 4, 0.0f}, "TUTORIAL_141_2",
              "Make matches next to crystals to collect them", kDown),

        // Level 221: mushrooms.
        Tap(221, 0, At({3, 0, 3, 4, 6, 6, 7, 1}), "TUTORIAL_221_1", "This level features Mushrooms",
            kUp),
        Match(221, 1, At({3, 3, 4, 3}), At({3, 3, 3, 4, 3, 5, 4, 3}), {4, 3, 3, 3, 90.0f},
              "TUTORIAL_221_2", "Mushrooms can be matched with gems of the same color", kDown),
        Match(221, 2, At({1, 4, 1, 5}), At({1, 4, 1, 5, 1, 6, 1, 7}), {1, 4, 1, 5, 0.0f},
              "TUTORIAL_221_3", "Make matches with Mushrooms to collect them", kDown),
        Objective(221, 3, "TUTORIAL_221_4", "Keep on collecting Mushrooms to complete the level"),

        // Level 281: ivy, and the growth the level forces after the first move.
        Tap(281, 0, Join({Block(5, 7, 0, 2), Block(5, 7, 5, 7)}), "TUTORIAL_281_1",
            "Look, ivy grows in the corners", kUp),
        Match(281, 1, At({6, 4, 6, 5}), Join({Block(5, 7, 5, 7), At({6, 4})}), {6, 4, 6, 5, 0.0f},
              "TUTORIAL_281_2", "Make matches next to ivy to remove it", kUp),
        Tap(281, 2, Block(5, 7, 6, 7), "TUTORIAL_281_3", "Ivy might grow after your move", kUp),
        Match(281, 3, At({6, 5, 6, 6}), Join({Block(5, 7, 6, 7), At({6, 5})}), {6, 5, 6, 6, 0.0f},
              "TUTORIAL_281_4", "Remove ivy before it takes whole board", kUp),

        // Level 351: thieves.
        Tap(351, 0, Join({Block(5, 7, 0, 2), Block(3, 5, 5, 7)}), "TUTORIAL_351_1", "Thieves!",
            kUp),

        // Level 387: green tiles.
        Tap(387, 0, Block(2, 5, 2, 5), "TUTORIAL_386_1", "Some boards begin with a few green tiles",
            kDown),
        Match(387, 1, At({4, 5, 5, 5}), At({4, 4, 4, 5, 4, 6, 5, 5}), {5, 5, 4, 5, -90.0f},
              "TUTORIAL_386_2",
              "Including a green tile when making a match will turn the other tiles green as well",
              kUp),
        Match(387, 2, At({4, 6, 4, 7}), At({3, 6, 4, 6, 5, 6, 4, 7}), {4, 7, 4, 6, 0.0f},
              "TUTORIAL_386_3", "Try it again! The green tiles will keep on spreading.", kUp),
        Objective(387, 3, "TUTORIAL_386_4",
                  "Keep on making more green tiles to complete the level"),

        // Level 681: enchanted gems.
        Tap(681, 0, Block(3, 5, 1, 6), "TUTORIAL_681_1", "Oh Sorcery! Enchanted gems are here!",
            kUp),
        Match(681, 1, At({2, 3, 3, 3}), At({2, 3, 3, 2, 3, 3, 3, 4, 4, 2, 4, 3}),
              {2, 3, 3, 3, -90.0f}, "TUTORIAL_681_2",
              "Match green gems to remove enchanted green gem", kDown),
        Match(681, 2, At({2, 3, 3, 3}), At({2, 3, 3, 3, 3, 4, 3, 5, 4, 4, 4, 5}),
              {2, 3, 3, 3, 90.0f}, "TUTORIAL_681_3", "Match red gems to remove enchanted red gem",
              kDown),
    };
    return rows;
}

// The first tip of each powerup level, by powerup id - 1.
struct PowerupTipText {
    const char* tag;
    const char* text;
};
constexpr PowerupTipText kPowerupTips[] = {
    {"TUTORIAL_12_1",
     "You've earned the Hammer power! Tap it and then any single tile you want to remove"},
    {"TUTORIAL_19_1",
     "You've earned the Shuffle power! Tap it and then anywhere on the board to scramble all "
     "tiles"},
    {"TUTORIAL_30_1",
     "You've earned the Infuse power! Tap it and then any tile to add a power up to that tile"},
    {"TUTORIAL_45_1",
     "You've earned the Clone power! Tap it and any tile to create more tiles of that type"},
    {"TUTORIAL_57_1",
     "You've earned the Rainbow power! Tap it and then any tile to create a Rainbow Gem!"},
};
static_assert(std::size(kPowerupTips) == Constans::powerupAvailableOnLevel.size());

// The powerup tips point at the whole of an 8 x 8 board, whatever size the level is: the five
// powerup levels are all 8 x 8.
constexpr int kPowerupBoardSize = 8;
constexpr float kCircleScale = 2.0f;

TutorialTip MakeTip(const TipRow& row, int id) {
    TutorialTip tip(id);
    if (row.afterTip > 0) {
        tip.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, row.afterTip);
    }
    switch (row.kind) {
        case TipKind::kMatch:
            tip.AddEnabledTiles(row.enabled);
            tip.AddOverlayElement(row.cutOut);
            tip.AddHand(row.hand.r1, row.hand.c1, row.hand.r2, row.hand.c2, row.hand.rotation);
            tip.AddHideCondition(HIDE_CONDITION::MAKE_MATCH, 0);
            break;
        case TipKind::kTap:
            tip.AddOverlayElement(row.cutOut);
            tip.ShowAnywhereText();
            tip.AddHideCondition(HIDE_CONDITION::MOUSE_CLICK, 0);
            break;
        case TipKind::kObjective: {
            const GameController* game = GameController::instance();
            tip.AddCircle(kCircleScale,
                          game != nullptr ? game->objectivesLandscape[0].get() : nullptr,
                          game != nullptr ? game->objectivesPortrait[0].get() : nullptr);
            tip.ShowAnywhereText();
            tip.AddHideCondition(HIDE_CONDITION::MOUSE_CLICK, 0);
            break;
        }
    }
    tip.AddText(Tutorial::Localize(row.text, row.tag), row.balloon);
    return tip;
}

// The index of the powerup introduced on the level, or -1.
int PowerupIntroducedOn(int levelNumber) {
    const auto& levels = Constans::powerupAvailableOnLevel;
    const auto it = std::find(levels.begin(), levels.end(), levelNumber);
    return it != levels.end() ? static_cast<int>(it - levels.begin()) : -1;
}

// Pick the powerup on its button, then use it anywhere on the board.
void AddPowerupTips(std::vector<TutorialTip>& tips, int index) {
    const int id = index + 1;
    const GameController* game = GameController::instance();
    TutorialTip pick(1);
    pick.AddEnabledPowerups({id});
    pick.AddCircle(
        kCircleScale,
        game != nullptr ? game->powerupButtonsLandscape[static_cast<size_t>(index)].get() : nullptr,
        game != nullptr ? game->powerupButtonsPortrait[static_cast<size_t>(index)].get() : nullptr);
    pick.AddHideCondition(HIDE_CONDITION::POWERUP_SELLECTED, 0);
    const PowerupTipText& words = kPowerupTips[index];
    pick.AddText(Tutorial::Localize(words.text, words.tag), DIRECTION::UP);
    tips.push_back(std::move(pick));

    // Shown at once, even while the board still settles after the pick: the player has the
    // powerup in hand and only needs somewhere to put it.
    TutorialTip use(2);
    use.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 1);
    use.ShowEvenWhenBoardIsBusy();
    use.EnableAllTiles(kPowerupBoardSize);
    use.AddOverlayOnWholeBoard(kPowerupBoardSize);
    use.AddHideCondition(HIDE_CONDITION::POWERUP_USED, 0);
    tips.push_back(std::move(use));
}

// A powerup is introduced once per player: the lock is saved as the level loads, so that
// leaving the level before using the powerup does not bring the tips back.
void LockPowerupTips(int levelNumber) {
    ProfileManager& profiles = ProfileManager::instance();
    auto& locked = profiles.profile.lockTutorialForLevels;
    if (std::find(locked.begin(), locked.end(), levelNumber) == locked.end()) {
        locked.push_back(levelNumber);
    }
    profiles.Save();
}

}  // namespace

void Tutorial::LoadTipsForLevel(int levelNumber) {
    if (const int index = PowerupIntroducedOn(levelNumber); index >= 0) {
        AddPowerupTips(tips, index);
        LockPowerupTips(levelNumber);
        return;
    }
    if (levelNumber == 281) {
        // The ivy's first growth after the player's first move is the one the third tip
        // announces: from the left corner down onto (6, 2), from the right corner onto (5, 7).
        if (BoardController* board = BoardController::instance()) {
            board->ForceGrassOnPositions(6, 2, DIRECTION::DOWN, 5, 7, DIRECTION::RIGHT);
        }
    }
    int id = 0;
    for (const TipRow& row : OrdinaryTips()) {
        if (row.level == levelNumber) {
            tips.push_back(MakeTip(row, ++id));
        }
    }
}

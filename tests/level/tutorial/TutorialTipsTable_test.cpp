// The table of tips by level, as the tutorial loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "level/tutorial/Tutorial.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using testing_support::LevelSceneHarness;
using Cell = TutorialTip::Cell;

constexpr int kTutorialLevels[] = {1,  2,  3,  5,  7,   8,   9,   15,  16,  19,  21, 25,
                                   30, 42, 45, 57, 101, 141, 221, 281, 351, 387, 681};

class TutorialTipsTableTest : public ::testing::Test {
protected:
    Tutorial& tutorial() const { return *scene.game().tutorialScript; }
    // The tips of one level, loaded afresh.
    const std::vector<TutorialTip>& Load(int level) {
        tutorial().tips.clear();
        tutorial().LoadTipsForLevel(level);
        return tutorial().tips;
    }

    LevelSceneHarness scene;
};

std::vector<Cell> Cells(std::initializer_list<int> pairs) {
    std::vector<Cell> cells;
    for (auto it = pairs.begin(); it != pairs.end(); it += 2) {
        cells.emplace_back(*it, *(it + 1));
    }
    return cells;
}

// Tips only on the tutorial levels; on each, numbered from 1 in the order they show, the first
// as soon as the board is idle and every other after one shown before it.
TEST_F(TutorialTipsTableTest, OnlyTheTutorialLevelsHaveTipsEachAfterAnEarlierOne) {
    for (int level = 0; level <= 700; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<TutorialTip>& tips = Load(level);
        const bool tutorialLevel = std::find(std::begin(kTutorialLevels), std::end(kTutorialLevels),
                                             level) != std::end(kTutorialLevels);
        EXPECT_EQ(!tips.empty(), tutorialLevel);
        for (size_t i = 0; i < tips.size(); ++i) {
            const TutorialTip& tip = tips[i];
            EXPECT_EQ(tip.id, static_cast<int>(i) + 1);
            EXPECT_TRUE(tip.active);
            EXPECT_EQ(tip.hideConditions.size(), 1u) << "tip " << tip.id;
            if (i == 0) {
                EXPECT_TRUE(tip.showConditions.empty());
                continue;
            }
            ASSERT_EQ(tip.showConditions.size(), 1u) << "tip " << tip.id;
            const auto after = tip.showConditions.find(SHOW_CONDITION::TIP_EXECUTED);
            ASSERT_NE(after, tip.showConditions.end()) << "tip " << tip.id;
            EXPECT_GE(after->second, 1);
            EXPECT_LT(after->second, tip.id);
        }
        ProfileManager::instance().ClearProfile();
    }
}

TEST_F(TutorialTipsTableTest, LevelOneTeachesALineEachWayThenTheObjective) {
    const std::vector<TutorialTip>& tips = Load(1);
    ASSERT_EQ(tips.size(), 3u);

    const TutorialTip& first = tips[0];
    EXPECT_EQ(first.enabledTiles, Cells({4, 2, 5, 2}));
    EXPECT_EQ(first.overlayElements, Cells({4, 2, 5, 1, 5, 2, 5, 3}));
    EXPECT_TRUE(first.showHand && first.lerpHand);
    EXPECT_EQ(first.handStart, Cell(4, 2));
    EXPECT_EQ(first.handEnd, Cell(5, 2));
    EXPECT_EQ(first.handRotation, 0.0f);
    EXPECT_EQ(first.text, "Swap these tiles to match three identical gems");
    EXPECT_EQ(first.textDirection, DIRECTION::UP);
    EXPECT_FALSE(first.showAnywhereText);
    EXPECT_FALSE(first.showCircle);
    EXPECT_TRUE(first.enabledPowerups.empty());
    EXPECT_EQ(first.hideConditions.count(HIDE_CONDITION::MAKE_MATCH), 1u);

    const TutorialTip& second = tips[1];
    EXPECT_EQ(second.showConditions,
              (std::map<SHOW_CONDITION, int>{{SHOW_CONDITION::TIP_EXECUTED, 1}}));
    EXPECT_EQ(second.enabledTiles, Cells({2, 3, 2, 4}));
    EXPECT_EQ(second.overlayElements, Cells({2, 3, 2, 4, 3, 4, 4, 4}));
    EXPECT_EQ(second.handStart, Cell(2, 3));
    EXPECT_EQ(second.handEnd, Cell(2, 4));
    EXPECT_EQ(second.handRotation, 225.0f);
    EXPECT_EQ(second.text, "Now swap these: make matches horizontally and vertically");
    EXPECT_EQ(second.textDirection, DIRECTION::DOWN);

    const TutorialTip& third = tips[2];
    EXPECT_EQ(third.showConditions,
              (std::map<SHOW_CONDITION, int>{{SHOW_CONDITION::TIP_EXECUTED, 2}}));
    EXPECT_TRUE(third.enabledTiles.empty()) << "the board is locked";
    EXPECT_TRUE(third.overlayElements.empty());
    EXPECT_FALSE(third.showHand);
    EXPECT_TRUE(third.showCircle);
    EXPECT_EQ(third.circleScale, 2.0f);
    EXPECT_EQ(third.circlePositionReference[0].get(), scene.game().objectivesLandscape[0].get());
    EXPECT_EQ(third.circlePositionReference[1].get(), scene.game().objectivesPortrait[0].get());
    EXPECT_NE(third.circlePositionReference[1].get(), nullptr);
    EXPECT_FALSE(third.circlePositionFunc);
    EXPECT_TRUE(third.showAnywhereText);
    EXPECT_EQ(third.text, "Match the specified number of gems to complete the level");
    EXPECT_EQ(third.textDirection, DIRECTION::DOWN);
    EXPECT_EQ(third.hideConditions.count(HIDE_CONDITION::MOUSE_CLICK), 1u);
}

// Each tip's text is looked up under its tag, which for a few levels carries another number.
// Without a translation the lookup gives the tag back, which shows which tag each tip asks for.
TEST_F(TutorialTipsTableTest, TipsAskForTheirTextsUnderTheirOwnTags) {
    LocalizationManager& texts =
        *LocalizationManager::CreateObject(scene.engine())->GetComponent<LocalizationManager>();
    texts.nativeLanguage = false;
    texts.dictionary.clear();
    const std::map<int, std::vector<std::string>> tags = {
        {1, {"TUTORIAL_1_1", "TUTORIAL_1_2", "TUTORIAL_1_3"}},
        {2, {"TUTORIAL_2_1", "TUTORIAL_2_2", "TUTORIAL_2_3", "TUTORIAL_2_4"}},
        {3, {"TUTORIAL_3_1", "TUTORIAL_3_2", "TUTORIAL_3_3"}},
        {5, {"TUTORIAL_5_1"}},
        {7, {"TUTORIAL_7_1", "TUTORIAL_7_2", "TUTORIAL_7_3"}},
        {8, {"TUTORIAL_12_1", ""}},
        {9, {"TUTORIAL_9_1", "TUTORIAL_9_2", "TUTORIAL_9_3"}},
        {15, {"TUTORIAL_14_1", "TUTORIAL_14_2"}},
        {16, {"TUTORIAL_15_1"}},
        {19, {"TUTORIAL_19_1", ""}},
        {21, {"TUTORIAL_21_1", "TUTORIAL_21_2", "TUTORIAL_21_3"}},
        {25, {"TUTORIAL_25_1", "TUTORIAL_25_2", "TUTORIAL_25_3", "TUTORIAL_25_4"}},
        {30, {"TUTORIAL_30_1", ""}},
        {42,
         {"TUTORIAL_40_1", "TUTORIAL_40_2", "TUTORIAL_40_3", "TUTORIAL_40_4", "TUTORIAL_40_5",
          "TUTORIAL_40_6"}},
        {45, {"TUTORIAL_45_1", ""}},
        {57, {"TUTORIAL_57_1", ""}},
        {101, {"TUTORIAL_101_1", "TUTORIAL_101_2", "TUTORIAL_101_3", "TUTORIAL_101_4"}},
        {141, {"TUTORIAL_141_1", "TUTORIAL_141_2"}},
        {221, {"TUTORIAL_221_1", "TUTORIAL_221_2", "TUTORIAL_221_3", "TUTORIAL_221_4"}},
        {281, {"TUTORIAL_281_1", "TUTORIAL_281_2", "TUTORIAL_281_3", "TUTORIAL_281_4"}},
        {351, {"TUTORIAL_351_1"}},
        {387, {"TUTORIAL_386_1", "TUTORIAL_386_2", "TUTORIAL_386_3", "TUTORIAL_386_4"}},
        {681, {"TUTORIAL_681_1", "TUTORIAL_681_2", "TUTORIAL_681_3"}},
    };
    for (const auto& [level, expected] : tags) {
        std::vector<std::string> seen;
        for (const TutorialTip& tip : Load(level)) {
            seen.push_back(tip.text);
        }
        EXPECT_EQ(seen, expected) << "level " << level;
        ProfileManager::instance().ClearProfile();
    }
    // A translation stored under a tag is what the balloon shows.
    texts.dictionary["TUTORIAL_15_1"] = "Ce niveau demande 35 000 points";
    EXPECT_EQ(Load(16)[0].text, "Ce niveau demande 35 000 points");
}

// The third tip of level 9 waits for the first, not the second.
TEST_F(TutorialTipsTableTest, LevelNinesThirdTipComesAfterItsFirst) {
    const std::vector<TutorialTip>& tips = Load(9);
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[2].showConditions.at(SHOW_CONDITION::TIP_EXECUTED), 1);
    EXPECT_EQ(tips[2].enabledTiles, Cells({5, 3, 5, 4}));
    EXPECT_EQ(tips[2].handStart, Cell(5, 4));
    EXPECT_EQ(tips[2].handEnd, Cell(5, 3));
    EXPECT_EQ(tips[2].text, "Let's break another cage.");
}

// Level 16's only tip circles the points objective and locks the board until a tap.
TEST_F(TutorialTipsTableTest, LevelSixteensOnlyTipCirclesItsObjective) {
    const std::vector<TutorialTip>& tips = Load(16);
    ASSERT_EQ(tips.size(), 1u);
    const TutorialTip& tip = tips[0];
    EXPECT_TRUE(tip.showConditions.empty());
    EXPECT_TRUE(tip.enabledTiles.empty());
    EXPECT_TRUE(tip.enabledPowerups.empty());
    EXPECT_TRUE(tip.showCircle);
    EXPECT_EQ(tip.circleScale, 2.0f);
    EXPECT_EQ(tip.circlePositionReference[0].get(), scene.game().objectivesLandscape[0].get());
    EXPECT_EQ(tip.circlePositionReference[1].get(), scene.game().objectivesPortrait[0].get());
    EXPECT_EQ(tip.hideConditions.count(HIDE_CONDITION::MOUSE_CLICK), 1u);
    EXPECT_TRUE(tip.showAnywhereText);
    EXPECT_EQ(tip.text, "This level requires you to earn 35,000 points to complete it");
    EXPECT_EQ(tip.textDirection, DIRECTION::DOWN);
}

// The last tip of level 101 darkens the whole screen behind its balloon: no cut-out, no circle.
TEST_F(TutorialTipsTableTest, LevelOneHundredAndOnesLastTipDarkensEverything) {
    const std::vector<TutorialTip>& tips = Load(101);
    ASSERT_EQ(tips.size(), 4u);
    const TutorialTip& tip = tips[3];
    EXPECT_TRUE(tip.overlayElements.empty());
    EXPECT_FALSE(tip.showCircle);
    EXPECT_FALSE(tip.showHand);
    EXPECT_TRUE(tip.enabledTiles.empty());
    EXPECT_TRUE(tip.showAnywhereText);
    EXPECT_EQ(tip.hideConditions.count(HIDE_CONDITION::MOUSE_CLICK), 1u);
    EXPECT_EQ(tip.text, "Good job! Create more Super Gems to clear the rest of the rocks.");
    // Its first tip opens both rock fields, each row by row.
    EXPECT_EQ(tips[0].overlayElements,
              Cells({2, 0, 2, 1, 3, 0, 3, 1, 4, 0, 4, 1, 2, 6, 2, 7, 3, 6, 3, 7, 4, 6, 4, 7}));
}

// A powerup level introduces its powerup once: the pick on its button, then its use anywhere on
// an 8 x 8 board. The lock is saved as the level loads, so a second visit shows nothing, even
// when the first was left before the powerup was used.
TEST_F(TutorialTipsTableTest, APowerupLevelShowsItsTwoTipsOnlyOnce) {
    for (size_t index = 0; index < Constans::powerupAvailableOnLevel.size(); ++index) {
        const int level = Constans::powerupAvailableOnLevel[index];
        const int id = static_cast<int>(index) + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        ProfileManager::instance().ClearProfile();
        tutorial().tips.clear();
        tutorial().Prepare(level);
        const std::vector<TutorialTip>& tips = tutorial().tips;
        ASSERT_EQ(tips.size(), 2u);

        const TutorialTip& pick = tips[0];
        EXPECT_TRUE(pick.showConditions.empty());
        EXPECT_EQ(pick.enabledPowerups, std::vector<int>{id});
        EXPECT_TRUE(pick.enabledTiles.empty());
        EXPECT_TRUE(pick.showCircle);
        EXPECT_EQ(pick.circleScale, 2.0f);
        EXPECT_EQ(pick.circlePositionReference[0].get(),
                  scene.game().powerupButtonsLandscape[index].get());
        EXPECT_EQ(pick.circlePositionReference[1].get(),
                  scene.game().powerupButtonsPortrait[index].get());
        EXPECT_NE(pick.circlePositionReference[1].get(), nullptr);
        EXPECT_EQ(pick.hideConditions.count(HIDE_CONDITION::POWERUP_SELLECTED), 1u);
        EXPECT_EQ(pick.textDirection, DIRECTION::UP);
        EXPECT_FALSE(pick.showAnywhereText);
        EXPECT_FALSE(pick.text.empty());

        const TutorialTip& use = tips[1];
        EXPECT_EQ(use.showConditions.at(SHOW_CONDITION::TIP_EXECUTED), 1);
        EXPECT_TRUE(use.showEvenWhenBoardIsBusy);
        EXPECT_EQ(use.enabledTiles.size(), 64u);
        EXPECT_EQ(use.overlayElements, use.enabledTiles);
        EXPECT_EQ(use.enabledTiles.back(), Cell(7, 7));
        EXPECT_TRUE(use.enabledPowerups.empty());
        EXPECT_EQ(use.hideConditions.count(HIDE_CONDITION::POWERUP_USED), 1u);
        EXPECT_TRUE(use.text.empty());
        EXPECT_FALSE(use.showHand);

        // Saved at once: the profile read back from its file has the lock.
        ProfileManager::instance().ClearProfile();
        ASSERT_FALSE(ProfileManager::instance().Load()) << "the file is there: not a first run";
        EXPECT_EQ(ProfileManager::instance().profile.lockTutorialForLevels,
                  std::vector<int32_t>{level});
        tutorial().tips.clear();
        tutorial().Prepare(level);
        EXPECT_TRUE(tutorial().tips.empty()) << "played again: no tips";
    }
}

// Level 281 sets up the growth its third tip announces before its tips, and the board built
// after keeps it: (6, 2) grows downward, (5, 7) to the right, in the growth effect's numbering.
TEST_F(TutorialTipsTableTest, LevelTwoHundredAndEightyOneForcesItsFirstIvyGrowth) {
    const std::optional<LevelDefinition> level = LevelManager::LoadLevel("level281");
    ASSERT_TRUE(level);
    scene.Start(*level, 281);
    const BoardController& board = scene.board();
    EXPECT_EQ(scene.game().tutorialScript->tips.size(), 4u);
    EXPECT_TRUE(board.forceGrassOnPositions);
    EXPECT_EQ(board.forcedGrassPositions[0], VectorGeneric3<int>(6, 2, 3));
    EXPECT_EQ(board.forcedGrassPositions[1], VectorGeneric3<int>(5, 7, 1));
}

}  // namespace

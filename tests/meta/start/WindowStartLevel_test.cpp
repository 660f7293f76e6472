/*
 * Checks the older start window's words, stars and objective slot. The fixture puts the level and
 * its number in the application object, because Prepare is handed only the stars, and builds the
 * window under the same parent as the newer one. The tests go through Open and then read what the
 * window shows.
 */
#include "meta/start/WindowStartLevel.h"

#include <gtest/gtest.h>

#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/start/ObjectiveUI.h"
#include "meta/start/StartWindowLook.h"
#include "meta/start/WindowStartLevelNew.h"
#include "tests/support/StartWindows.h"

namespace {

using testing_support::StartWindows;

// The older window beside the map's, made active on level 7 (with a monster objective) in a
// game whose texts are in French.
class WindowStartLevelTest : public ::testing::Test {
protected:
    WindowStartLevelTest() {
        engine::Engine& e = h.runner().engine();
        auto* texts = LocalizationManager::CreateObject(e)->GetComponent<LocalizationManager>();
        texts->nativeLanguage = false;
        // A window that looked its words up would show "Niveau" and "Meilleur score", so the
        // English texts expected below prove that it does not.
        texts->dictionary["Level"] = "Niveau";
        texts->dictionary["Best Score"] = "Meilleur score";
        window = StartWindowLook::BuildOlderWindow(e, *h.start().transform().parent());
        LevelDefinition level = StartWindows::Level(0);
        level.objective1 = {static_cast<int32_t>(OBJECTIVE_ID::MONSTER), 8};
        level.monsterParams = {3, 2, 2, 8, 3, 0, 2};
        h.app().level = level;
        h.app().levelNumber = 7;
    }

    void Open(int stars) {
        // The stars go in before the window is activated, and one frame runs before a test reads
        // it.
        window->Prepare(stars);
        window->gameObject().SetActive(true);
        h.runner().Step();
    }

    StartWindows h;
    WindowStartLevel* window = nullptr;
};

TEST_F(WindowStartLevelTest, ItsWordsStayEnglishAndAnUnpassedLevelHasNoBestScore) {
    Open(0);
    EXPECT_EQ(window->header->PlainText(), "Level 7");
    EXPECT_FALSE(window->bestScoreLabel->gameObject().activeSelf());

    // Switched off first, so that the second Open is a real activation that meets the new stats.
    window->gameObject().SetActive(false);
    ProfileManager::instance().profile.levelStats[7] = {true, 3, 9100, 0};
    Open(3);
    EXPECT_TRUE(window->bestScoreLabel->gameObject().activeSelf());
    EXPECT_EQ(window->bestScoreLabel->text(), "Best Score: 9100");
    EXPECT_TRUE(window->fullStars[2]->activeSelf());
}

// It has no monster pictures: the monster objective's icon shows with an empty picture.
TEST_F(WindowStartLevelTest, AMonsterObjectiveShowsAnEmptyPicture) {
    Open(0);
    // The level has one objective, which takes the last of the six slots, index 5.
    const ObjectiveUI& slot = *window->objectives[5];
    EXPECT_TRUE(slot.iconMonster->activeSelf());
    EXPECT_EQ(slot.monsterImage->sprite(), "");
    EXPECT_EQ(slot.counterNormalText->text(), "8");
}

}  // namespace

/*
 * Checks the mission titles, the warnings about lost progress and the cautions, first in built-in
 * English and then from a translated file. In English the texts are found by mission kind or index
 * and need no text manager. In another language each is looked up by a tag, and a warning is put
 * together by setting the mission's title into its sentence.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/LocalizationManager.h"
#include "app/MissionsTexts.h"
#include "common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/app/TempResources.h"

namespace {

// This kind has a warning of its own, under the tag LOSS_AVERSION_2; the other kinds tested share
// LOSS_AVERSION_1.
constexpr int32_t kFireSuperGems = static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS);

class MissionsTextsTest : public ::testing::Test {
protected:
    LocalizationManager* CreateTexts() {
        return LocalizationManager::CreateObject(runner.engine())
            ->GetComponent<LocalizationManager>();
    }

    testing_support::TempResources resources;
    engine::HeadlessRunner runner;
};

TEST_F(MissionsTextsTest, TitlesByMissionKindInEnglish) {
    CreateTexts();
    // The position in the array is the mission kind. Kinds 1 to 9 have titles; 0 and 10 lie just
    // outside and give an empty text, as -1 does below.
    const char* titles[] = {"",
                            "Sprinter",
                            "Perfectionist",
                            "Rain of Stars",
                            "Wild Magic",
                            "Pot of Gold",
                            "Ruby Heart",
                            "Master of Blue",
                            "Gem Picker",
                            "Cinnamon Gems",
                            ""};
    for (int32_t type = 0; type <= 10; ++type) {
        EXPECT_EQ(MissionsTexts::Title(type), titles[type]) << type;
        EXPECT_EQ(MissionsTexts::TitleNoSpaceing(type), titles[type]) << type;
    }
    EXPECT_EQ(MissionsTexts::Title(-1), "");
}

TEST_F(MissionsTextsTest, WarningsNameTheMission) {
    struct Case {
        int32_t type;
        const char* text;
    };
    // Kind 0 has no title, so its warning is still built but ends in a bare "!" where the name
    // would stand.
    const Case cases[] = {
        {kFireSuperGems,
         "Are You Sure?\nYou'll lose <#eb0069>ALL</color> progress\nsince the beginning\nof Wild "
         "Magic!"},
        {1, "Are You Sure?\nYou'll lose your recent\nprogress in Sprinter!"},
        {9, "Are You Sure?\nYou'll lose your recent\nprogress in Cinnamon Gems!"},
        {0, "Are You Sure?\nYou'll lose your recent\nprogress in !"},
    };
    // Entries are shifted by one to make room for index -1: caution 0 is at position 1 and caution
    // 2 at position 3. The empty texts at both ends belong to the invalid indexes -1 and 3.
    const char* cautions[] = {"", "Only new levels count towards this mission",
                              "Only levels with fewer than 3 stars count towards this mission",
                              "This level does not count towards mission progress", ""};
    // With a text manager, and without one (the English texts stand).
    for (const bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "with a text manager" : "without a text manager");
        // The pass without a manager has to come first, because the one created here stays for the
        // rest of the test.
        if (withManager) {
            CreateTexts();
        }
        for (const Case& c : cases) {
            EXPECT_EQ(MissionsTexts::LossAversionInfo(c.type), c.text) << c.type;
        }
        for (int32_t i = -1; i <= 3; ++i) {
            EXPECT_EQ(MissionsTexts::CautionText(i), cautions[i + 1]) << i;
        }
    }
}

TEST_F(MissionsTextsTest, TranslatedTextsGoByTheirTags) {
    resources.Write("Localization/game_de.txt",
                    "MISSION_TITLE_PASS_LEVELS;Sprinter (DE)\n"
                    "MISSION_TITLE_NOS_PASS_LEVELS;SprinterDE\n"
                    "LOSS_AVERSION_1;Sicher? MISSION_TITLE und MISSION_TITLE\n"
                    "MISSION_CAUTION_1;Nur neue Level\n");
    LocalizationManager* texts = CreateTexts();
    texts->language = "de";
    texts->LoadTexts();

    EXPECT_EQ(MissionsTexts::Title(1), "Sprinter (DE)");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(1), "SprinterDE");
    // Each MISSION_TITLE in the sentence is replaced, not just the first, and by the title from
    // TitleNoSpaceing: "SprinterDE" rather than "Sprinter (DE)".
    EXPECT_EQ(MissionsTexts::LossAversionInfo(1), "Sicher? SprinterDE und SprinterDE");
    EXPECT_EQ(MissionsTexts::CautionText(0), "Nur neue Level");
    // A missing translation shows its tag.
    EXPECT_EQ(MissionsTexts::Title(2), "MISSION_TITLE_PASS_LEVELS_FIRSTTIME");
    // Indexes count from 0 but tags from 1, so index 1 asks for MISSION_CAUTION_2, which the file
    // does not hold.
    EXPECT_EQ(MissionsTexts::CautionText(1), "MISSION_CAUTION_2");
    EXPECT_EQ(MissionsTexts::LossAversionInfo(kFireSuperGems), "LOSS_AVERSION_2");
}

}  // namespace

/*
 * Checks the leaderboard at three levels: the whole window with its rows, the sorting of friends
 * and player, and a single row or card filled by hand. The fixture clears the profile, registers
 * the row and card templates and builds the window on a canvas, leaving it to each test to switch
 * it on. Window tests change the profile first and then open the window, because the rows are made
 * at the opening. The sorting test needs no engine and so runs without the fixture.
 */
#include "app/login/WindowLeaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/login/LeaderboardCard.h"
#include "app/login/LeaderboardCell.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class WindowLeaderboardTest : public ::testing::Test {
protected:
    WindowLeaderboardTest() {
        ProfileManager::instance().ClearProfile();
        engine::Engine& e = runner.engine();
        // The templates are registered before the window is built or opened, since rows and cards
        // are instantiated from them by key.
        LeaderboardCell::RegisterTemplate(e);
        LeaderboardCard::RegisterTemplate(e);
        engine::Engine::BuildScope scope(e);
        canvas = e.CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        window = WindowLeaderboard::CreateObject(e, canvas->transform());
    }

    // Collects the live rows in child order. An object asked to be destroyed can still hang under
    // the content until a frame has run, so such children are left out; without that, a reopened
    // window could seem to hold old and new rows together.
    std::vector<LeaderboardCell*> Rows() const {
        std::vector<LeaderboardCell*> rows;
        for (engine::Transform* child : window->content->transform().children()) {
            if (!child->gameObject().destroyRequested()) {
                rows.push_back(child->gameObject().GetComponent<LeaderboardCell>());
            }
        }
        return rows;
    }

    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    engine::ui::Canvas* canvas = nullptr;
    WindowLeaderboard* window = nullptr;
};

// With no friends the board holds the player alone: "YOU" at the highest level passed, in a
// list one row high; opened again, the rows are made afresh.
TEST_F(WindowLeaderboardTest, WithoutFriendsThePlayerStandsAlone) {
    window->gameObject().SetActive(true);
    // Read with no frame run since the window was switched on, so the rows must be made during the
    // activation itself.
    std::vector<LeaderboardCell*> rows = Rows();
    ASSERT_EQ(rows.size(), 1u) << "made before the window falls in";
    EXPECT_EQ(rows[0]->playerText->text(), "YOU");
    EXPECT_EQ(rows[0]->levelText->text(), "Level 0");
    EXPECT_EQ(rows[0]->profilePicture->sprite(), "UI/AvatarDefault");
    // One row makes the list's aspect ratio equal to that of a single row.
    const auto* fitter = window->content->GetComponent<engine::ui::AspectRatioFitter>();
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), WindowLeaderboard::kRowAspect);

    window->CloseClicked();
    ASSERT_TRUE(runner.RunUntil([&] { return !window->gameObject().activeSelf(); }, 60));
    // The stats are indexed by level number. Levels 1 to 12 are passed, so the row made at the
    // next opening must read "Level 12" where the first one read "Level 0".
    for (int level = 1; level <= 12; ++level) {
        ProfileManager::instance().profile.levelStats[static_cast<size_t>(level)].passed = true;
    }
    window->gameObject().SetActive(true);
    rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->levelText->text(), "Level 12");
    // After one frame the children are counted without the filter of Rows(): a count of 1 shows
    // that the old row has really gone and is not just marked.
    runner.Step();
    EXPECT_EQ(window->content->transform().children().size(), 1u);
}

// Friends and the player stand by the highest level passed, the highest first.
TEST(WindowLeaderboardStandingsTest, TheHighestLevelComesFirst) {
    // Given out of order on purpose: levels 40, 3 and 77 with the player's 12 must come out as 77,
    // 40, 12, 3, which puts "YOU" at index 2.
    const std::vector<FacebookFriend> friends = {
        {"11", 40, "Ann", true}, {"12", 3, "Bob", false}, {"13", 77, "Cid", false}};
    const std::vector<FacebookFriend> standings = WindowLeaderboard::Standings(friends, 12);
    std::vector<std::string> names;
    for (const FacebookFriend& entry : standings) {
        names.push_back(entry.name);
        // The flag has to agree with the name on every entry, so the player's is the one entry
        // that carries it.
        EXPECT_EQ(entry.isMe, entry.name == "YOU") << entry.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cid", "Ann", "YOU", "Bob"}));
    EXPECT_EQ(standings[2].maxLevel, 12);
    EXPECT_EQ(standings[0].id, "13");
}

// A row and a card show a picture only when one is given; the card's rank picks its badge.
TEST_F(WindowLeaderboardTest, RowsAndCardsShowWhatTheyAreGiven) {
    engine::Engine& e = runner.engine();
    auto* cell = e.Instantiate(LeaderboardCell::kTemplate, &canvas->transform())
                     ->GetComponent<LeaderboardCell>();
    // An empty picture name falls back to the default avatar; the second call on the same cell
    // shows that a later picture replaces it.
    cell->Set("", "Ann", "Level 4");
    EXPECT_EQ(cell->profilePicture->sprite(), "UI/AvatarDefault");
    EXPECT_EQ(cell->playerText->text(), "Ann");
    EXPECT_EQ(cell->levelText->text(), "Level 4");
    cell->Set("Guides/Up/fairy", "Bob", "Level 9");
    EXPECT_EQ(cell->profilePicture->sprite(), "Guides/Up/fairy");

    auto* card = e.Instantiate(LeaderboardCard::kTemplate, &canvas->transform())
                     ->GetComponent<LeaderboardCard>();
    struct Case {
        int rank;
        bool gold;
    };
    // One card is reused for all the ranks, so going from 1 to 2 also proves that the gold badge
    // is switched off again. Rank 10 begins with the digit 1 but must not get the gold.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{10, false}}) {
        SCOPED_TRACE(c.rank);
        card->Set("", "Cid", c.rank, "12000");
        EXPECT_EQ(card->rankText->text(), std::to_string(c.rank));
        EXPECT_EQ(card->playerText->text(), "Cid");
        EXPECT_EQ(card->scoreText->text(), "12000");
        // Index 1 is the gold badge and index 0 the plain one; exactly one of them is active for
        // each rank.
        EXPECT_EQ(card->pin[1]->activeSelf(), c.gold);
        EXPECT_EQ(card->pin[0]->activeSelf(), !c.gold);
        EXPECT_EQ(card->profilePicture->sprite(), "UI/AvatarDefault");
    }
}

}  // namespace

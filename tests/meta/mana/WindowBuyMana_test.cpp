#include "meta/mana/WindowBuyMana.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "meta/start/WindowStartLevelNew.h"
#include "tests/support/StartWindows.h"

namespace {

using testing_support::StartWindows;

// Level 20 with 170 mana, boosters 0 and 1 picked and greyed booster 2 tapped: the mana window
// is open with those picks, on `coins` coins of an online profile.
class WindowBuyManaTest : public ::testing::Test {
protected:
    void OpenWith(int coins) {
        profile.onlineProfile = true;
        profile.coins = coins;
        h.OpenFor(20, StartWindows::Level(1), 170);
        h.start().BoosterClicked(0);
        h.start().BoosterClicked(1);
        h.start().BoosterClicked(2);
        h.runner().Step(30);  // the start window has faded out, the mana window fallen in
        ASSERT_FALSE(h.start().gameObject().activeSelf());
        ASSERT_TRUE(h.mana().isOpen());
    }

    StartWindows h;
    Profile& profile = ProfileManager::instance().profile;
    const TransactionsQueue& queue = DatabaseManager::instance().transactions;
};

// 100 mana for 50 of the 60 coins: saved, reported both ways, and the start window is back
// with the new mana and the picks it had; the booster that sent the player here is not picked.
TEST_F(WindowBuyManaTest, ThePackPlayerCanPayBringsTheStartWindowBackWithThePicks) {
    OpenWith(60);
    h.mana().BuyClicked(0);
    EXPECT_EQ(profile.coins, 10);
    EXPECT_EQ(profile.mana, 270);
    EXPECT_EQ(queue.coins, -50);
    EXPECT_EQ(queue.mana, 100);
    EXPECT_TRUE(h.mana().closeing);
    EXPECT_FALSE(h.shop().opened);

    h.runner().Step();
    ASSERT_TRUE(h.start().isOpen());
    // The preview before the tap (0) and the pack's 100.
    EXPECT_EQ(h.start().mana, 100);
    EXPECT_EQ(h.start().boosterSelected, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(StartWindows::BoosterLooks(h.start()), "TTP");
    h.runner().Step(30);
    EXPECT_FALSE(h.mana().gameObject().activeSelf());
}

// The larger packs cost more than 60 coins: the shop opens with this window to come back to,
// and nothing is bought.
TEST_F(WindowBuyManaTest, PacksThePlayerCannotPayOpenTheShop) {
    for (const int pack : {1, 2}) {
        SCOPED_TRACE(pack);
        OpenWith(60);
        h.shop().opened = false;
        h.mana().BuyClicked(pack);
        EXPECT_TRUE(h.shop().opened);
        EXPECT_EQ(h.shop().backWindow.get(), &h.mana().gameObject());
        EXPECT_EQ(profile.coins, 60);
        EXPECT_EQ(profile.mana, 170);
        EXPECT_EQ(queue.coins, 0);
        EXPECT_TRUE(h.mana().closeing);
        h.runner().Step(30);
        EXPECT_FALSE(h.mana().gameObject().activeSelf());
        EXPECT_FALSE(h.start().gameObject().activeSelf());

        // The shop brings the window back as it was; closing it restores the start window
        // with the same picks and preview as before the tap.
        h.mana().gameObject().SetActive(true);
        h.runner().Step(30);
        h.mana().CloseClicked();
        h.runner().Step();
        EXPECT_TRUE(h.start().isOpen());
        EXPECT_EQ(h.start().mana, 0);
        EXPECT_EQ(h.start().boosterSelected, (std::array<bool, 3>{true, true, false}));
        EXPECT_EQ(StartWindows::BoosterLooks(h.start()), "TTG");
        h.runner().Step(30);
        h.start().gameObject().SetActive(false);
    }
}

// Each window opens the other and fades out: a player who taps through the new one before the
// old one has faded still finds the window he asked for open.
TEST_F(WindowBuyManaTest, AWindowStillFadingOutOpensAgain) {
    h.OpenFor(20, StartWindows::Level(1), 170);
    h.start().BoosterClicked(0);
    h.start().BoosterClicked(1);
    h.start().BoosterClicked(2);
    h.runner().Step(2);
    ASSERT_TRUE(h.start().closeing);
    h.mana().CloseClicked();
    h.runner().Step(2);
    ASSERT_TRUE(h.mana().closeing);
    ASSERT_TRUE(h.start().isOpen());
    h.start().BoosterClicked(2);
    h.runner().Step(40);
    EXPECT_TRUE(h.mana().isOpen());
    EXPECT_FALSE(h.start().gameObject().activeSelf());
}

TEST_F(WindowBuyManaTest, ThePacksLabelsReadTheirManaPriceAndDiscount) {
    engine::GameObject* texts = LocalizationManager::CreateObject(h.runner().engine());
    auto* manager = texts->GetComponent<LocalizationManager>();
    manager->nativeLanguage = false;
    manager->dictionary["5% Discount"] = "Rabais de 5%";
    OpenWith(60);
    const std::array<const char*, 3> counts = {"x100", "x500", "x1000"};
    const std::array<const char*, 3> prices = {"50", "225", "400"};
    const std::array<const char*, 3> discounts = {"", "Rabais de 10%", "Rabais de 20%"};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(h.mana().counts[k]->text(), counts[k]);
        EXPECT_EQ(h.mana().prices[k]->text(), prices[k]);
        EXPECT_EQ(h.mana().discounts[k]->text(), discounts[k]);
    }
}

}  // namespace

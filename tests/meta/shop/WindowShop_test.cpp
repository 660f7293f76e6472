#include "meta/shop/WindowShop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/meta/shop/ShopFixture.h"

namespace {

using shop_testing::ShopTest;

// Without a store the coins tab says so and has no coin rows and no opening scroll, and the
// powerups and mana tabs sell all the same.
TEST_F(ShopTest, WithoutTheStoreTheCoinsTabShowsTheErrorAndTheOtherTabsStillSell) {
    profile().coins = 1000;
    OpenShop();
    EXPECT_TRUE(shop->storeError);
    EXPECT_TRUE(Active(shop->errorText));
    EXPECT_FALSE(Active(shop->coinsPanel));
    EXPECT_FALSE(shop->startScrollEffect);
    EXPECT_FALSE(Active(shop->raycastBlocker));
    EXPECT_EQ(ChosenTab(), WindowShop::kTabCoins);
    EXPECT_EQ(shop->actualCoinsText->text(), "<sprite=0> 1000");

    shop->TabClicked(WindowShop::kTabPowerups);
    EXPECT_FALSE(Active(shop->errorText));
    EXPECT_TRUE(Active(shop->powerupsPanel));
    shop->PowerupOfferClicked(0);  // 3 hammers for 180
    EXPECT_EQ(profile().coins, 820);
    EXPECT_EQ(profile().powerups[0], 6);

    runner.Step(120);
    shop->TabClicked(WindowShop::kTabMana);
    EXPECT_TRUE(Active(shop->manaPanel));
    EXPECT_FALSE(Active(shop->powerupsPanel));
    shop->ManaOfferClicked(0);  // 100 mana for 50
    EXPECT_EQ(profile().coins, 770);
    EXPECT_EQ(profile().mana, 300);

    shop->TabClicked(WindowShop::kTabCoins);
    EXPECT_TRUE(Active(shop->errorText)) << "the coins tab keeps its error";
    EXPECT_FALSE(Active(shop->coinsPanel));
    EXPECT_FALSE(Active(shop->manaPanel));
}

// The fifteen powerup packs cost what the constants table says; too few coins show the coins
// tab and buy nothing, enough take the price and give the pack, each with its one delta.
TEST_F(ShopTest, APowerupPackIsPaidInCoinsOrSendsThePlayerToTheCoinsTab) {
    struct Case {
        const char* name;
        int offer;
        int coins;
        int coinsLeft;
        size_t powerup;
        int added;
        TQD kind;
        const char* icon;
    };
    const Case cases[] = {
        {"20 rainbows with 2000 coins", 14, 2000, 2000, 4, 0, TQD::POWERUP5, "Level/rainbow"},
        {"20 rainbows with 3000 coins", 14, 3000, 120, 4, 20, TQD::POWERUP5, "Level/rainbow"},
        {"3 hammers with exactly 180", 0, 180, 0, 0, 3, TQD::POWERUP1, "Level/hammer"},
        {"10 infuses with 1079", 7, 1079, 1079, 2, 0, TQD::POWERUP3, "Level/infuse"},
        {"10 clonners with 1620", 10, 1620, 0, 3, 10, TQD::POWERUP4, "Level/clonner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ResetSyncManager();
        profile().coins = c.coins;
        const std::array<int32_t, 5> before = profile().powerups;
        OpenShop();
        shop->TabClicked(WindowShop::kTabPowerups);
        runner.Step();

        shop->PowerupOfferClicked(c.offer);
        EXPECT_EQ(profile().coins, c.coinsLeft);
        EXPECT_EQ(profile().powerups[c.powerup], before[c.powerup] + c.added);
        EXPECT_EQ(queue().coins, c.coinsLeft - c.coins);
        const std::array<int32_t, 5> deltas = {queue().powerup1, queue().powerup2, queue().powerup3,
                                               queue().powerup4, queue().powerup5};
        for (size_t p = 0; p < deltas.size(); ++p) {
            EXPECT_EQ(deltas[p], p == c.powerup ? c.added : 0) << "powerup " << p;
        }
        EXPECT_EQ(shop->actualCoinsText->text(), "<sprite=0> " + std::to_string(c.coinsLeft));
        if (c.added == 0) {
            EXPECT_EQ(ChosenTab(), WindowShop::kTabCoins);
            EXPECT_FALSE(Active(shop->powerupsPanel));
            EXPECT_FALSE(PopupShows());
        } else {
            EXPECT_EQ(ChosenTab(), WindowShop::kTabPowerups);
            ASSERT_TRUE(PopupShows());
            EXPECT_EQ(PopupText(), "+" + std::to_string(c.added));
            EXPECT_EQ(PopupIcon(), c.icon);
            EXPECT_TRUE(Active(shop->raycastBlocker)) << "no tap while the popup shows";
            ASSERT_TRUE(runner.RunUntil([&] { return !PopupShows(); }, 240));
            EXPECT_FALSE(Active(shop->raycastBlocker));
        }
        shop->CloseClicked();
        ASSERT_TRUE(RunUntilShopGone());
    }
}

TEST_F(ShopTest, FiveHundredManaForTheLast225CoinsShowsNoCoinsAtOnce) {
    profile().coins = 225;
    profile().mana = 10;
    OpenShop();
    shop->TabClicked(WindowShop::kTabMana);
    shop->ManaOfferClicked(1);
    EXPECT_EQ(profile().coins, 0);
    EXPECT_EQ(profile().mana, 510);
    EXPECT_EQ(shop->actualCoinsText->text(), "<sprite=0> 0");
    EXPECT_EQ(queue().coins, -225);
    EXPECT_EQ(queue().mana, 500);
    EXPECT_EQ(PopupText(), "+500");
    EXPECT_EQ(PopupIcon(), "UI/IconMana");

    // The next pack is out of reach: the coins tab, and nothing changes.
    runner.RunUntil([&] { return !PopupShows(); }, 240);
    shop->TabClicked(WindowShop::kTabMana);
    shop->ManaOfferClicked(0);
    EXPECT_EQ(profile().mana, 510);
    EXPECT_EQ(queue().mana, 500);
    EXPECT_EQ(ChosenTab(), WindowShop::kTabCoins);
}

// The packs' labels as the player reads them: the count, the price in coins, the discount of
// the larger tiers (the first tier has no badge) and the mana packs' discount line.
TEST_F(ShopTest, ThePacksShowTheirCountsPricesAndDiscounts) {
    OpenShop();
    const std::vector<std::vector<std::string>> powerups = {
        {"x3", "180", ""}, {"x10", "540", "10%"},  {"x20", "960", "20%"},    // hammer
        {"x3", "540", ""}, {"x10", "1620", "10%"}, {"x20", "2880", "20%"}};  // rainbow
    for (size_t row = 0; row < powerups.size(); ++row) {
        const size_t pack = row < 3 ? row : 12 + row - 3;
        SCOPED_TRACE("powerup pack " + std::to_string(pack));
        EXPECT_EQ(shop->powerupCounts[pack]->text(), powerups[row][0]);
        EXPECT_EQ(shop->powerupPrices[pack]->text(), powerups[row][1]);
        EXPECT_EQ(shop->powerupDiscountBadges[pack]->activeSelf(), pack % 3 != 0);
        if (pack % 3 != 0) {
            EXPECT_EQ(shop->powerupDiscounts[pack]->text(), powerups[row][2]);
        }
    }
    const std::vector<std::vector<std::string>> mana = {
        {"x100", "50", ""}, {"x500", "225", "10% Discount"}, {"x1000", "400", "20% Discount"}};
    for (size_t pack = 0; pack < mana.size(); ++pack) {
        SCOPED_TRACE("mana pack " + std::to_string(pack));
        EXPECT_EQ(shop->manaCounts[pack]->text(), mana[pack][0]);
        EXPECT_EQ(shop->manaPrices[pack]->text(), mana[pack][1]);
        EXPECT_EQ(shop->manaDiscounts[pack]->text(), mana[pack][2]);
    }
}

// Closed by its button the shop brings back the window that sent the player there, once;
// opened from elsewhere (the coins panel) it brings back nothing.
TEST_F(ShopTest, ClosingByTheButtonReopensTheWindowThatSentThePlayer) {
    sender->gameObject().SetActive(true);
    runner.Step(30);
    sender->Close();
    shop->backWindow = &sender->gameObject();
    runner.Step(30);
    ASSERT_FALSE(sender->gameObject().activeSelf());
    OpenShop();

    shop->CloseClicked();
    EXPECT_TRUE(sender->gameObject().activeSelf());
    EXPECT_FALSE(sender->closeing);
    EXPECT_EQ(shop->backWindow.get(), nullptr);
    ASSERT_TRUE(RunUntilShopGone());

    sender->Close();
    runner.Step(30);
    OpenShop();
    shop->CloseClicked();
    ASSERT_TRUE(RunUntilShopGone());
    EXPECT_FALSE(sender->gameObject().activeSelf());
}

// A window that gave way to the shop while the shop was still fading out gets a whole shop,
// not one that switches itself off a moment later.
TEST_F(ShopTest, OpenedAgainWhileFadingOutTheShopOpensAnew) {
    OpenShop();
    shop->CloseClicked();
    runner.Step(3);
    ASSERT_TRUE(shop->closeing);
    EXPECT_FALSE(shop->IsOpen());
    shop->Open();
    EXPECT_TRUE(shop->IsOpen());
    runner.Step(60);
    EXPECT_TRUE(shop->gameObject().activeSelf());
}

// Packs for coins are not sold by a shop on its way out.
TEST_F(ShopTest, AClosingShopSellsNothing) {
    profile().coins = 1000;
    OpenShop();
    shop->CloseClicked();
    shop->PowerupOfferClicked(0);
    shop->ManaOfferClicked(0);
    EXPECT_EQ(profile().coins, 1000);
    EXPECT_EQ(queue().coins, 0);
}

}  // namespace

// The shop with the store: the coin rows and the special offer filled from it, the opening
// scroll, a purchase behind the wait panel and its result once the panel has gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/store/IAPManager.h"
#include "app/store/SpecialOffersManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "meta/shop/WindowShop.h"
#include "services/store/FakeStoreService.h"
#include "tests/meta/shop/ShopFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr const char* kGold2 = "com.tarnvale.quillmerematch3.gold2";
constexpr const char* kGold4 = "com.tarnvale.quillmerematch3.gold4";
constexpr const char* kOfferProduct = "com.tarnvale.quillmerematch3.push5";

// Offer 1: 500 coins, 3 hammers and 2 rainbows, gone once bought; offer 2: 1200 coins alone.
constexpr const char* kOffers = R"({"version": 1, "offers": [
  {"id": 1, "productId": "com.tarnvale.quillmerematch3.push5",
   "productIdBase": "com.tarnvale.quillmerematch3.push10", "goldValue": 500,
   "specialItems": [{"item": 1, "value": 3}, {"item": 5, "value": 2}], "time": 24,
   "discount": 50, "headerNumber": 2, "removeAds": true, "removeIfBought": true, "delay": 0},
  {"id": 2, "productId": "com.tarnvale.quillmerematch3.push1",
   "productIdBase": "com.tarnvale.quillmerematch3.push2", "goldValue": 1200,
   "specialItems": [], "time": 24, "discount": 30, "headerNumber": 4, "removeAds": false,
   "removeIfBought": false, "delay": 0}]})";

class ShopStoreTest : public shop_testing::ShopTest {
protected:
    ShopStoreTest() {
        runner.SetWallClock(DateTime(2026, 3, 1, 12, 0, 0));
        SpecialOffersManager::LoadOffersFromText(kOffers);
        store().SetProduct(kGold4, true, "$19.99", 19.99);
        IAPManager::Init();
        EXPECT_TRUE(runner.RunUntil([] { return IAPManager::instance()->IsReady(); }, 10));
    }
    ~ShopStoreTest() override { IAPManager::Reset(); }

    // The store started again, as at the next start of the game, with what is scripted now.
    void RestartStore() {
        IAPManager::Reset();
        IAPManager::Init();
        ASSERT_TRUE(runner.RunUntil([] { return IAPManager::instance()->IsReady(); }, 10));
    }

    services::store::FakeStoreService& store() { return *fakes.storeService; }

    // Offer `id` running for `left` more.
    void RunOffer(int id, TimeSpan left) {
        profile().specialOfferId = id;
        profile().specialOfferTimestamp = engine().wallClock().Now() + left;
        profile().specialOfferBought = false;
    }

    bool WaitPanelShows() const { return shop->waitPanel->gameObject().activeSelf(); }

    // The popups one after the other, as "icon +count", until the last has gone.
    std::vector<std::string> PopupChain() {
        std::vector<std::string> shown;
        float last = 2.0f;
        for (int frame = 0; frame < 1200; ++frame) {
            runner.Step();
            if (!PopupShows()) {
                if (!shown.empty()) {
                    break;
                }
                continue;
            }
            // The next popup starts its clip again in the frame the last one ends.
            const float time = shop->boughtPopupAnimation->normalizedTime();
            if (time < last) {
                shown.push_back(PopupIcon() + " " + PopupText());
            }
            last = time;
        }
        return shown;
    }
};

// The coin rows and boxes show the store's packs, with its prices.
TEST_F(ShopStoreTest, TheCoinRowsShowTheStoresPacksAndPrices) {
    OpenShop();
    EXPECT_FALSE(shop->storeError);
    EXPECT_TRUE(Active(shop->coinsPanel));
    EXPECT_FALSE(Active(shop->errorText));
    const char* values[] = {"100", "600", "1300", "2800", "6000", "14500"};
    for (size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(shop->standardRowsValues[row]->text(), values[row]) << row;
        EXPECT_EQ(shop->standardRowsPrices[row]->text(), row == 3 ? "$19.99" : "$0.99") << row;
    }
    EXPECT_EQ(shop->standardBoxValues[0]->text(), "1300");
    EXPECT_EQ(shop->standardBoxValues[1]->text(), "6000");
    EXPECT_FALSE(Active(shop->specialOfferRow)) << "no offer runs";
}

// The list starts at 0.5 with an offer and 0.4 without, holds there while the shop falls in,
// then rises by sin(progress * pi / 2) to 1.05, the progress stepping 0.03 or 0.036 a frame;
// no tap gets through until it has.
TEST_F(ShopStoreTest, TheOpeningScrollRisesFromItsStartToPastTheTop) {
    struct Case {
        const char* name;
        bool offer;
        float start;
        float rise;
        float step;
    };
    const Case cases[] = {{"with an offer", true, 0.5f, 0.55f, 0.03f},
                          {"without", false, 0.4f, 0.65f, 0.036f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile().specialOfferId = 0;
        if (c.offer) {
            RunOffer(2, TimeSpan::FromHours(5.0));
        }
        shop->Open();
        EXPECT_TRUE(shop->startScrollEffect);
        EXPECT_TRUE(Active(shop->raycastBlocker));
        const auto* fall = shop->GetComponent<engine::Animation>();
        runner.Step();
        while (fall->isPlaying()) {
            EXPECT_NEAR(shop->coinsScroll->verticalNormalizedPosition(), c.start, 1e-3f);
            EXPECT_FLOAT_EQ(shop->startScrollEffectPer, 0.0f);
            runner.Step();
        }
        int frames = 0;
        float per = shop->startScrollEffectPer;
        while (shop->startScrollEffect) {
            EXPECT_NEAR(per, c.step * static_cast<float>(frames), 1e-4f);
            // Past the top the list springs back as it goes (the scroll view's own pull).
            const float expected = c.start + c.rise * std::sin(per * 3.14159265f / 2.0f);
            if (expected <= 1.0f) {
                EXPECT_NEAR(shop->coinsScroll->verticalNormalizedPosition(), expected, 1e-3f);
            }
            EXPECT_TRUE(Active(shop->raycastBlocker));
            runner.Step();
            per = shop->startScrollEffectPer;
            ++frames;
        }
        EXPECT_EQ(frames, static_cast<int>(std::ceil(1.0f / c.step)));
        EXPECT_FLOAT_EQ(shop->startScrollEffectPer, 1.0f);
        EXPECT_GT(shop->coinsScroll->verticalNormalizedPosition(), 1.0f) << "past the top";
        EXPECT_FALSE(Active(shop->raycastBlocker));
        shop->CloseClicked();
        ASSERT_TRUE(RunUntilShopGone());
    }
}

// The offer's coins stand after the items shown: alone in the middle, after one item, or
// after two; with three items only the first is shown.
TEST_F(ShopStoreTest, TheOfferSlotsStandByHowManyItemsItHas) {
    struct Slot {
        float from, to;
        const char* icon;
        const char* value;
    };
    struct Case {
        const char* name;
        std::vector<SpecialOfferItem> items;
        std::vector<Slot> slots;  // the slots shown, in order
    };
    const Case cases[] = {
        {"coins alone", {}, {{1.0f / 3.0f, 2.0f / 3.0f, "UI/IconCoin", "500"}}},
        {"a hammer then the coins",
         {{1, 3}},
         {{0.125f, 0.4583333f, "Level/hammer", "3"},
          {0.5416667f, 0.87500006f, "UI/IconCoin", "500"}}},
        {"a hammer, a rainbow, then the coins",
         {{1, 3}, {5, 2}},
         {{0.0f, 1.0f / 3.0f, "Level/hammer", "3"},
          {1.0f / 3.0f, 2.0f / 3.0f, "Level/rainbow", "2"},
          {2.0f / 3.0f, 1.0f, "UI/IconCoin", "500"}}},
        {"three items: the first and the coins",
         {{2, 4}, {3, 1}, {4, 6}},
         {{0.125f, 0.4583333f, "Level/shuffler", "4"},
          {0.5416667f, 0.87500006f, "UI/IconCoin", "500"}}},
    };
    OpenShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialOffer offer = SpecialOffersManager::offersList.offers[0];
        offer.specialItems = c.items;
        shop->PrepareSpecialOffer(offer);
        for (size_t slot = 0; slot < 3; ++slot) {
            const auto& rect = shop->specialOfferItems[slot];
            ASSERT_EQ(rect->gameObject().activeSelf(), slot < c.slots.size()) << slot;
            if (slot < c.slots.size()) {
                EXPECT_FLOAT_EQ(rect->anchorMin().x, c.slots[slot].from) << slot;
                EXPECT_FLOAT_EQ(rect->anchorMax().x, c.slots[slot].to) << slot;
                EXPECT_EQ(shop->specialOfferItemsImages[slot]->sprite(), c.slots[slot].icon);
                EXPECT_EQ(shop->specialOfferItemsTexts[slot]->text(), c.slots[slot].value);
            }
        }
    }
}

// An offer that ends while the shop is open stays in its row, its timer at 00:00:00.
TEST_F(ShopStoreTest, AnOfferThatEndsWhileTheShopIsOpenStaysAtZero) {
    RunOffer(2, TimeSpan::FromSeconds(90061.0));
    OpenShop();
    EXPECT_TRUE(Active(shop->specialOfferRow));
    EXPECT_EQ(shop->specialOfferHeader->text(), "Big Sale!");
    EXPECT_EQ(shop->specialOfferTimer->text().substr(0, 6), "25:01:");
    runner.AdvanceWallClock(TimeSpan::FromSeconds(90100.0));
    runner.Step();
    EXPECT_EQ(shop->specialOfferTimer->text(), "00:00:00");
    EXPECT_TRUE(Active(shop->specialOfferRow));
    EXPECT_TRUE(Active(shop->specialOfferTimerContainer));
}

// A coin pack bought through the store: the wait panel until the store has answered, then the
// new balance and the popup with the pack's coins.
TEST_F(ShopStoreTest, ABoughtCoinPackShowsItsCoinsOnceTheWaitPanelHasGone) {
    profile().coins = 40;
    OpenShop();
    shop->GetCoinsClicked(4);
    EXPECT_TRUE(WaitPanelShows());
    EXPECT_EQ(store().purchasesStarted(), std::vector<std::string>{kGold4});
    ASSERT_TRUE(runner.RunUntil([&] { return shop->purchaseResult == 1; }, 30));
    EXPECT_EQ(profile().coins, 2840) << "the store granted it";
    EXPECT_EQ(shop->actualCoinsText->text(), "<sprite=0> 40") << "not before the panel has gone";
    ASSERT_TRUE(runner.RunUntil([&] { return PopupShows(); }, 120));
    EXPECT_FALSE(WaitPanelShows());
    EXPECT_EQ(shop->actualCoinsText->text(), "<sprite=0> 2840");
    EXPECT_EQ(PopupIcon(), "UI/IconCoin");
    EXPECT_EQ(PopupText(), "+2800");
    EXPECT_TRUE(shop->anyItemBought);
}

// The offer bought: the coins popup, then one popup per extra item; the offer, gone once
// bought, makes way for its label.
TEST_F(ShopStoreTest, ABoughtOfferShowsTheCoinsThenEachItem) {
    RunOffer(1, TimeSpan::FromHours(5.0));
    OpenShop();
    ASSERT_TRUE(Active(shop->specialOfferRow));
    EXPECT_TRUE(Active(shop->noAdsIcons[4]));
    shop->GetCoinsClicked(9);
    EXPECT_EQ(store().purchasesStarted(), std::vector<std::string>{kOfferProduct});
    EXPECT_EQ(PopupChain(), (std::vector<std::string>{"UI/IconCoin +500", "Level/hammer +3",
                                                      "Level/rainbow +2"}));
    EXPECT_FALSE(Active(shop->specialOfferTimerContainer));
    EXPECT_TRUE(Active(shop->specialOfferExpired));
    EXPECT_FALSE(shop->specialOfferButton->interactable());
    EXPECT_FALSE(Active(shop->raycastBlocker));
}

// A purchase that fails, or that the store will not start: the information window says so
// and takes over the window that sent the player, and the shop goes.
TEST_F(ShopStoreTest, AFailedPurchaseHandsTheBackWindowToTheInformationWindow) {
    store().SetPurchaseFailure(kGold2, services::store::PurchaseFailureReason::UserCancelled);
    // Listed, but not for sale: the store will not start its purchase.
    store().SetProduct(kGold4, false);
    RestartStore();
    for (const int button : {2, 4}) {
        SCOPED_TRACE(button == 2 ? "failed in the store" : "not started");
        shop->backWindow = &sender->gameObject();
        OpenShop();
        shop->GetCoinsClicked(button);
        EXPECT_EQ(WaitPanelShows(), button == 2) << "a purchase not started waits for nothing";
        ASSERT_TRUE(runner.RunUntil([&] { return info->gameObject().activeSelf(); }, 120));
        EXPECT_EQ(info->message(), WindowShop::kPurchaseFailedText);
        EXPECT_EQ(info->backWindow.get(), &sender->gameObject());
        EXPECT_EQ(shop->backWindow.get(), nullptr);
        EXPECT_TRUE(shop->closeing);
        EXPECT_FALSE(sender->gameObject().activeSelf());
        ASSERT_TRUE(RunUntilShopGone());

        info->CloseClicked();
        EXPECT_TRUE(sender->gameObject().activeSelf()) << "back where the player came from";
        ASSERT_TRUE(runner.RunUntil([&] { return !info->gameObject().activeSelf(); }, 60));
        sender->gameObject().SetActive(false);
    }
    EXPECT_EQ(profile().coins, 100);
    EXPECT_EQ(store().purchasesStarted(), std::vector<std::string>{kGold2});
}

// The store's answer to a purchase this shop did not start (one an earlier run left, handed
// over now) shows nothing here; the one it waits for still does.
TEST_F(ShopStoreTest, AStrayStoreAnswerShowsNothing) {
    OpenShop();
    store().DeliverPurchase(kGold2);
    runner.Step(120);
    EXPECT_EQ(profile().coins, 700) << "the store granted it";
    EXPECT_FALSE(PopupShows());
    EXPECT_EQ(shop->purchaseResult, 0);
    EXPECT_FALSE(shop->anyItemBought);
    EXPECT_FALSE(info->gameObject().activeSelf());

    store().SetHeld(true);
    shop->GetCoinsClicked(4);
    store().DeliverPurchase(kGold2);
    runner.Step(60);
    EXPECT_TRUE(WaitPanelShows()) << "still waiting for its own";
    store().Release();
    ASSERT_TRUE(runner.RunUntil([&] { return PopupShows(); }, 120));
    EXPECT_EQ(PopupText(), "+2800");
}

}  // namespace

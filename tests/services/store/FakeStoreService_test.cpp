/*
 * Drives the scripted store through a listener log and checks what the game would hear, and in
 * which frame. Products, failures and unfinished transactions are set up before Initialize;
 * purchases, deliveries and repeats then queue up and come out in the order they were asked for.
 * The listener's answer decides whether a transaction counts as completed or stays pending until
 * it is confirmed.
 */
#include "services/store/FakeStoreService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "tests/services/store/StoreListenerLog.h"

namespace {

using services::store::FakeStoreService;
using services::store::ProcessingResult;
using services::store::PurchaseFailureReason;
using Lines = std::vector<std::string>;

const std::vector<services::store::ProductDefinition> kProducts = {
    {"shop.gold1"}, {"shop.gold2"}, {"shop.gold3"}, {"shop.push1"}};

// What a test scripts comes back through the listener in later frames, in order.
TEST(FakeStoreServiceTest, DeliversWhatTheTestScriptedOnTheFramesAfter) {
    engine::HeadlessRunner runner;
    testing_support::StoreListenerLog heard;
    FakeStoreService store;
    store.SetProduct("shop.gold2", false, "$4.99", 4.99);
    store.SetProduct("shop.gold3", true, "9,99 €", 9.99, "EUR");
    store.SetUnlisted("shop.push1");
    store.SetPurchaseFailure("shop.gold2", PurchaseFailureReason::PaymentDeclined);
    // Stands for a purchase left over from an earlier run; it is handed over right after the store
    // reports itself ready.
    store.AddUnfinishedTransaction("shop.gold1", "earlier-1");
    store.SetHeld(true);
    store.Initialize(kProducts, &heard);
    runner.Step(3);
    EXPECT_EQ(heard.TakeLines(), Lines{}) << "held";
    EXPECT_EQ(store.FindProduct("shop.gold1"), nullptr) << "not ready yet";

    store.Release();
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), (Lines{"initialized", "process(gold1,earlier-1)"}));
    // Nothing was scripted for gold1, so it carries the fake's default price.
    EXPECT_EQ(store.FindProduct("shop.gold1")->localizedPriceString, "$0.99");
    EXPECT_EQ(store.FindProduct("shop.gold3")->isoCurrencyCode, "EUR");
    EXPECT_FALSE(store.FindProduct("shop.gold2")->availableToPurchase);
    EXPECT_EQ(store.FindProduct("shop.push1"), nullptr);

    // From here on each delivery is answered Pending; earlier-1 was already answered Complete
    // above.
    heard.answer = ProcessingResult::Pending;
    store.InitiatePurchase("shop.gold2");
    store.InitiatePurchase("shop.gold3");
    const std::string unlisted = store.DeliverPurchase("shop.push1");
    store.DeliverAgain("earlier-1");
    runner.Step();
    // The declined gold2 used up no transaction number, so gold3 gets fake-1 and the direct
    // delivery of push1 gets fake-2.
    EXPECT_EQ(heard.TakeLines(), (Lines{"failed(gold2,PaymentDeclined)", "process(gold3,fake-1)",
                                        "process(push1,fake-2)", "process(gold1,earlier-1)"}));
    EXPECT_EQ(unlisted, "fake-2");
    EXPECT_EQ(store.purchasesStarted(), (Lines{"shop.gold2", "shop.gold3"}));
    // The repeat of earlier-1 was answered Pending, so it is listed here as well, while the
    // completed list keeps its first answer.
    EXPECT_EQ(store.pending(), (Lines{"earlier-1", "fake-1", "fake-2"}));
    EXPECT_EQ(store.completed(), Lines{"earlier-1"}) << "answered complete the first time";

    store.ConfirmPendingPurchase("fake-1");
    EXPECT_EQ(store.pending(), (Lines{"earlier-1", "fake-2"}));
    EXPECT_EQ(store.completed(), (Lines{"earlier-1", "fake-1"}));
    // Four deliveries were answered: earlier-1 twice, fake-1 and fake-2. The declined purchase
    // never asked for an answer.
    EXPECT_EQ(store.answers().size(), 4u);
    EXPECT_EQ(store.productsAsked().size(), kProducts.size());
}

TEST(FakeStoreServiceTest, AScriptedInitialisationFailureLeavesTheStoreNotReady) {
    engine::HeadlessRunner runner;
    testing_support::StoreListenerLog heard;
    FakeStoreService store;
    store.SetInitializationFailure(services::store::InitializationFailureReason::AppNotKnown);
    store.Initialize(kProducts, &heard);
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), Lines{"initializeFailed(AppNotKnown)"});
    EXPECT_FALSE(store.ready());
    EXPECT_EQ(store.initializeCount(), 1);
}

}  // namespace

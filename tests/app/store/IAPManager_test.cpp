#include "app/store/IAPManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/store/SpecialOffersManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/app/store/StoreTestOffers.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using engine::Log;
using services::store::ProcessingResult;
using Lines = std::vector<std::string>;

const engine::DateTime kNow(2024, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);
const std::string kPrefix = "com.tarnvale.quillmerematch3.";

class IAPManagerTest : public ::testing::Test {
protected:
    IAPManagerTest() {
        Log::SetStderrEnabled(false);
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        profile().onlineProfile = true;  // the queue hears of changes only while online
        SpecialOffersManager::LoadOffersFromText(testing_support::kStoreTestOffers);
        DatabaseManager::logingEnabled = true;
        sink = Log::AddSink([this](Log::Level level, std::string_view text) {
            constexpr std::string_view delta = "DatabaseManager: delta event ";
            if (text.starts_with(delta)) {
                deltas.emplace_back(text.substr(delta.size()));
            } else if (level == Log::Level::Error) {
                errors.emplace_back(text);
            }
        });
    }
    ~IAPManagerTest() override {
        IAPManager::Reset();  // before the fake store goes
        Log::RemoveSink(sink);
        DatabaseManager::logingEnabled = false;
        Log::SetStderrEnabled(true);
    }

    static Profile& profile() { return ProfileManager::instance().profile; }
    services::store::FakeStoreService& store() { return *fakes.storeService; }
    // The manager as start-up makes it, ready after the store's first frame, with its events
    // written down.
    IAPManager& Start() {
        IAPManager::Init();
        IAPManager& manager = *IAPManager::instance();
        manager.ActionOnPurchaseSuccess.Add([this](const std::string& id) {
            heard.push_back("success " + id.substr(kPrefix.size()));
        });
        manager.ActionOnPurchaseFailed.Add([this](const std::string& id) {
            heard.push_back("failed " + id.substr(id.rfind('.') + 1));
        });
        runner.Step();
        return manager;
    }
    Lines Payments() const {
        Lines payments;
        for (const std::string& line : fakes.analytics->Lines("eventAnalytics")) {
            if (line.find("currencyAccrual") != std::string::npos ||
                line.find("realPayment") != std::string::npos) {
                payments.push_back(line);
            }
        }
        return payments;
    }
    static int32_t StoredCoins() {
        const Profile inMemory = profile();
        ProfileManager::instance().Load();
        const int32_t coins = profile().coins;
        profile() = inMemory;
        return coins;
    }
    // Makes offer `id` the running one, ending a day from now.
    static void RunOffer(int32_t id) {
        profile().specialOfferId = id;
        profile().specialOfferTimestamp = kNow.AddDays(1);
        profile().specialOfferBought = false;
    }

    testing_support::ServiceFakes fakes;  // before the engine
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    int sink = 0;
    Lines deltas;
    Lines errors;
    Lines heard;
};

TEST_F(IAPManagerTest, ListsEveryProductOnceAndIsReadyOnlyWhenTheStoreSaysSo) {
    store().SetHeld(true);
    IAPManager::Init();
    IAPManager& manager = *IAPManager::instance();
    IAPManager::Init();
    EXPECT_EQ(store().initializeCount(), 1) << "once per process";
    ASSERT_EQ(store().productsAsked().size(), 14u);
    EXPECT_EQ(store().productsAsked()[2].id, kPrefix + "gold3");
    EXPECT_EQ(store().productsAsked()[6].id, kPrefix + "push1");
    EXPECT_EQ(store().productsAsked()[13].id, kPrefix + "push40");

    runner.Step();
    EXPECT_FALSE(manager.IsReady());
    EXPECT_FALSE(manager.Buy(OFFER_ID::GOLD_1)) << "before the store is ready";
    EXPECT_EQ(manager.GetProductPrice(kPrefix + "gold1"), "nan");
    store().Release();
    runner.Step();
    EXPECT_TRUE(manager.IsReady());
    EXPECT_EQ(manager.GetProductPrice(kPrefix + "gold1"), "$0.99");
}

TEST_F(IAPManagerTest, BuyStartsNothingWhenThereIsNothingToSell) {
    store().SetProduct(kPrefix + "gold4", false);
    store().SetUnlisted(kPrefix + "gold5");
    IAPManager& manager = Start();
    RunOffer(9);  // names no loaded offer
    for (const OFFER_ID id : {OFFER_ID::UNKNOWN, OFFER_ID::SPECIAL_OFFER, OFFER_ID::GOLD_4,
                              OFFER_ID::GOLD_5, static_cast<OFFER_ID>(8)}) {
        EXPECT_FALSE(manager.Buy(id)) << static_cast<int>(id);
    }
    EXPECT_TRUE(store().purchasesStarted().empty());
    EXPECT_EQ(manager.GetProductPrice(kPrefix + "gold4"), "nan") << "not for sale";
    EXPECT_EQ(manager.GetProductPrice(kPrefix + "gold5"), "nan") << "not listed";
    EXPECT_EQ(manager.GetProductPriceOnly(kPrefix + "gold5"), 0.0f);
    EXPECT_EQ(manager.GetProductISOCurrencyOnly(kPrefix + "gold5"), "nan");
    EXPECT_EQ(manager.GetProductISOCurrencyOnly(kPrefix + "gold1"), "USD");

    RunOffer(3);
    EXPECT_TRUE(manager.Buy(OFFER_ID::SPECIAL_OFFER));
    EXPECT_EQ(store().purchasesStarted(), Lines{kPrefix + "push5"});
    runner.Step();
    EXPECT_EQ(heard, Lines{"success push5"}) << "only after the store's answer";
}

// The larger packs remove advertising, reported to the queue before their coins; each purchase
// is saved once, reported to the analytics and answered complete once it is on the disk.
TEST_F(IAPManagerTest, ACoinPackPaysItsCoinsAndTheLargerOnesRemoveAds) {
    struct Case {
        OFFER_ID id;
        int32_t coins;
        bool removesAds;
        Lines deltas;
    };
    const Case cases[] = {
        {OFFER_ID::GOLD_1, 100, false, {"COINS 100"}},
        {OFFER_ID::GOLD_2, 600, false, {"COINS 600"}},
        {OFFER_ID::GOLD_3, 1300, true, {"REMOVEADS 1", "COINS 1300"}},
        {OFFER_ID::GOLD_6, 14500, true, {"REMOVEADS 1", "COINS 14500"}},
    };
    IAPManager& manager = Start();
    for (const Case& c : cases) {
        const std::string product = manager.GetStandardOffer(c.id)->productId;
        SCOPED_TRACE(product);
        profile().removeAds = false;
        deltas.clear();
        heard.clear();
        fakes.analytics->Clear();
        const int32_t coins = profile().coins;
        const uint64_t saves = ProfileManager::instance().saves();

        ASSERT_TRUE(manager.Buy(c.id));
        runner.Step();
        EXPECT_EQ(profile().coins, coins + c.coins);
        EXPECT_EQ(profile().removeAds, c.removesAds);
        EXPECT_EQ(deltas, c.deltas);
        EXPECT_EQ(ProfileManager::instance().saves(), saves + 1);
        EXPECT_EQ(StoredCoins(), coins + c.coins) << "on the disk";
        EXPECT_EQ(heard, Lines{"success " + product.substr(kPrefix.size())});
        ASSERT_FALSE(store().answers().empty());
        EXPECT_EQ(store().answers().back().result, ProcessingResult::Complete);
        const Lines payments = Payments();
        ASSERT_EQ(payments.size(), 2u);
        EXPECT_NE(payments[0].find("\"amount\":" + std::to_string(c.coins)), std::string::npos)
            << payments[0];
        EXPECT_NE(payments[1].find("\"productName\":\"" + product + "\""), std::string::npos)
            << payments[1];
        EXPECT_NE(payments[1].find("\"transactionId\":\"" + store().answers().back().transactionId),
                  std::string::npos);
    }
}

// The offer that runs pays its coins and powerups (items of no powerup kind are skipped) and
// is marked bought; an offer product bought while another offer runs pays the offer charged as
// that product, and leaves the running one unbought.
TEST_F(IAPManagerTest, ASpecialOfferPaysTheOfferChargedAsTheProductBought) {
    IAPManager& manager = Start();
    RunOffer(2);
    const Profile before = profile();
    ASSERT_TRUE(manager.Buy(OFFER_ID::SPECIAL_OFFER));
    runner.Step();
    EXPECT_EQ(profile().coins, before.coins + 500);
    EXPECT_EQ(profile().powerups[0], before.powerups[0] + 3);
    EXPECT_EQ(profile().powerups[4], before.powerups[4] + 2);
    EXPECT_EQ(profile().powerups[1], before.powerups[1]);
    EXPECT_EQ(deltas, (Lines{"COINS 500", "POWERUP1 3", "POWERUP5 2"}));
    EXPECT_TRUE(profile().specialOfferBought);
    EXPECT_EQ(profile().specialOfferId, 2) << "the offer's slot stays";
    EXPECT_EQ(profile().specialOfferTimestamp, kNow.AddDays(1));

    RunOffer(1);
    deltas.clear();
    store().DeliverPurchase(kPrefix + "push5");  // offer 3's product
    runner.Step();
    EXPECT_EQ(deltas, (Lines{"REMOVEADS 1", "COINS 2000", "POWERUP4 1"}));
    EXPECT_TRUE(profile().removeAds);
    EXPECT_FALSE(profile().specialOfferBought) << "offer 1 runs, and it was not bought";
    EXPECT_EQ(heard, (Lines{"success push2", "success push5"}));
}

// What the game has nothing for is not granted and not consumed: the store keeps it, and the
// waiting window hears that it failed.
TEST_F(IAPManagerTest, AProductThatPaysForNothingIsLeftPendingAndReportedAsFailed) {
    Start();
    const Profile before = profile();
    const std::string unknown = store().DeliverPurchase("com.other.game.gems");
    const std::string noOffer = store().DeliverPurchase(kPrefix + "push40");  // no such offer
    runner.Step();
    EXPECT_EQ(store().pending(), (Lines{unknown, noOffer}));
    EXPECT_TRUE(store().completed().empty());
    EXPECT_EQ(heard, (Lines{"failed gems", "failed push40"}));
    EXPECT_EQ(profile(), before);
    EXPECT_TRUE(deltas.empty());
    EXPECT_TRUE(Payments().empty());
    EXPECT_EQ(errors.size(), 2u);
}

// The start-up loads the offers before it starts the store, so an offer bought in an earlier
// run and never finished is paid when the store hands it over again (packaged offer 2).
TEST_F(IAPManagerTest, AnOfferLeftUnfinishedLastRunIsPaidAtTheNextStart) {
    store().AddUnfinishedTransaction(kPrefix + "push2", "earlier-7");
    SpecialOffersManager::offersList = SpecialOffersList();
    PersistenceObject::CreateObject(runner.engine(), {});
    const Profile before = profile();  // as the start-up read it
    runner.Step();
    EXPECT_EQ(profile().coins, before.coins + 800);
    EXPECT_EQ(profile().powerups[1], before.powerups[1] + 3);
    EXPECT_EQ(store().completed(), Lines{"earlier-7"});
    EXPECT_FALSE(profile().specialOfferBought) << "no offer runs yet";
}

// A transaction the store hands over twice is granted once.
TEST_F(IAPManagerTest, ATransactionHandedOverAgainIsNotGrantedTwice) {
    Start();
    const int32_t coins = profile().coins;
    const std::string transaction = store().DeliverPurchase(kPrefix + "gold2");
    runner.Step();
    store().DeliverAgain(transaction);
    runner.Step();
    EXPECT_EQ(profile().coins, coins + 600);
    EXPECT_EQ(store().completed(), (Lines{transaction, transaction}));
    EXPECT_EQ(heard, Lines{"success gold2"});
}

// A purchase whose profile cannot be put on the disk is taken back and left to the store, so
// that it is neither lost nor paid twice.
// The store forgets a purchase it is told is complete, so its changes for the server are on the
// disk by then as well as the profile: ended before the frame's end, the game would otherwise
// keep the coins on this device alone, and the next download would take them away.
TEST_F(IAPManagerTest, APurchaseAnsweredCompleteHasItsChangesForTheServerOnTheDisk) {
    IAPManager& manager = Start();
    std::optional<TransactionsQueue> onDisk;
    manager.ActionOnPurchaseSuccess.Add([&onDisk](const std::string&) {
        // The moment before the store hears the answer, the frame's late step still to come.
        const auto bytes = engine::DataFolder::Default().Read(TransactionsQueueFile::kFileName);
        if (bytes) {
            if (auto file = TransactionsQueueFile::Read(*bytes)) {
                onDisk = file->queue;
            }
        }
    });
    ASSERT_TRUE(manager.Buy(OFFER_ID::GOLD_3));
    runner.Step();
    ASSERT_TRUE(onDisk.has_value()) << "no queue file when the purchase went through";
    EXPECT_EQ(onDisk->coins, 1300);
    EXPECT_EQ(onDisk->removeAds, 1);
    EXPECT_EQ(store().answers().back().result, ProcessingResult::Complete);
}

TEST_F(IAPManagerTest, APurchaseThatCannotBeSavedIsTakenBackAndLeftPending) {
    Start();
    const Profile before = profile();
    engine::DataFolder::Default().SetRoot({});  // no folder: every write fails
    const std::string transaction = store().DeliverPurchase(kPrefix + "gold3");
    runner.Step();
    engine::DataFolder::Default().SetRoot(folder.path());
    EXPECT_EQ(profile(), before);
    const TransactionsQueue& queue = DatabaseManager::instance().transactions;
    EXPECT_EQ(queue.coins, 0);
    EXPECT_EQ(queue.removeAds, 0);
    EXPECT_EQ(store().pending(), Lines{transaction});
    EXPECT_EQ(heard, Lines{"failed gold3"});
    EXPECT_TRUE(Payments().empty());

    store().DeliverAgain(transaction);  // the store tries again later
    runner.Step();
    EXPECT_EQ(profile().coins, before.coins + 1300);
    EXPECT_EQ(store().completed(), Lines{transaction});
}

TEST_F(IAPManagerTest, AFailedPurchaseChangesNothingAndTellsTheWaitingWindow) {
    store().SetPurchaseFailure(kPrefix + "gold1",
                               services::store::PurchaseFailureReason::UserCancelled);
    IAPManager& manager = Start();
    const Profile before = profile();
    ASSERT_TRUE(manager.Buy(OFFER_ID::GOLD_1));
    runner.Step();
    EXPECT_EQ(heard, Lines{"failed gold1"});
    EXPECT_EQ(profile(), before);
}

}  // namespace

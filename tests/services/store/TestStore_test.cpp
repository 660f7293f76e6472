/*
 * Exercises the local test store from its price list to the purchases it keeps on disk. Buying
 * shows a dialog; confirming it writes the transaction to the data folder first, and the listener
 * hears of it on the next frame. An answer of Complete, or a later confirmation, removes the
 * record, while a pending one is handed over again when the next store starts. The fixture plays a
 * restart by creating a new store over the same folder, with the listener's log showing what the
 * game was told.
 */
#include "services/store/TestStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "services/store/HeadlessTestStorePresenter.h"
#include "services/store/LocalStore.h"
#include "services/store/UnavailableStore.h"
#include "tests/services/store/StoreListenerLog.h"

namespace {

using services::store::ProcessingResult;
using services::store::ProductDefinition;
using services::store::TestStore;
using services::store::TestStoreSettings;
using services::store::TestStoreTransactions;
using Lines = std::vector<std::string>;

const std::string kGold1 = "com.tarnvale.quillmerematch3.gold1";
const std::string kGold3 = "com.tarnvale.quillmerematch3.gold3";
const std::string kUnpriced = "com.tarnvale.quillmerematch3.gold9";

// Stands in for the drawn dialog: the test answers it through `controls`.
class DialogLog final : public services::store::TestStorePresenter {
public:
    explicit DialogLog(Lines& lines) : lines_(lines) {}
    void Show(const services::store::Product& product,
              services::store::TestStoreControls& shown) override {
        lines_.push_back("show " + product.title + " " + product.localizedPriceString);
        // Valid until Hide; the test presses buy or cancel through it, as a player would.
        controls = &shown;
    }
    void Hide() override {
        lines_.push_back("hide");
        controls = nullptr;
    }

    services::store::TestStoreControls* controls = nullptr;

private:
    // Belongs to the fixture, so the lines outlast the dialog, and a second store adds to the same
    // list.
    Lines& lines_;
};

TestStoreSettings Prices() {
    TestStoreSettings settings;
    // One price is listed under the short name and one under the full id, to cover both ways of
    // finding it. The product ending in gold9 gets none on purpose.
    settings.prices = TestStoreSettings::ParsePrices("gold1=0.99, " + kGold3 + "=9.99");
    return settings;
}

const std::vector<ProductDefinition> kProducts = {{kGold1}, {kGold3}, {kUnpriced}};

class TestStoreTest : public ::testing::Test {
protected:
    // A store as one run of the game starts it, ready after its first frame.
    std::unique_ptr<TestStore> Start() {
        // The store takes over the dialog, so the plain pointer kept in the fixture refers to the
        // latest started store's dialog and is good only while that store lives.
        auto owned = std::make_unique<DialogLog>(dialogLines);
        dialog = owned.get();
        auto store = std::make_unique<TestStore>(std::move(owned), Prices());
        store->Initialize(kProducts, &heard);
        EXPECT_EQ(heard.TakeLines(), Lines{}) << "never inside the call";
        runner.Step();
        return store;
    }
    // Loads the record afresh on each call, so it shows what is really kept on disk and not what a
    // store remembers.
    static std::vector<std::string> KeptIds() {
        std::vector<std::string> ids;
        for (const auto& entry : TestStoreTransactions::Load().unfinished) {
            ids.push_back(entry.transactionId);
        }
        return ids;
    }

    // Declared first, so it is there before the runner and goes after it. Stores started within
    // one test share it, which is what makes a second Start act as a restart.
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    testing_support::StoreListenerLog heard;
    Lines dialogLines;
    DialogLog* dialog = nullptr;
};

// Listed at the prices of the settings, labelled as the test store; a confirmed purchase is
// kept in the data folder until the game answers it complete.
TEST_F(TestStoreTest, AConfirmedPurchaseIsKeptUntilTheGameAnswersItComplete) {
    std::unique_ptr<TestStore> store = Start();
    EXPECT_EQ(heard.TakeLines(), Lines{"initialized"});
    ASSERT_NE(store->FindProduct(kGold3), nullptr);
    EXPECT_EQ(store->FindProduct(kGold3)->localizedPriceString, "$9.99");
    EXPECT_EQ(store->FindProduct(kGold3)->localizedPrice, 9.99);
    EXPECT_EQ(store->FindProduct(kGold3)->isoCurrencyCode, "USD");
    EXPECT_TRUE(store->FindProduct(kGold1)->availableToPurchase) << "found by its last part";
    EXPECT_FALSE(store->FindProduct(kUnpriced)->availableToPurchase) << "no price: not for sale";
    EXPECT_EQ(store->FindProduct("com.other.product"), nullptr);

    store->InitiatePurchase(kGold3);
    // The dialog opens within the call; only the listener has to wait for a frame.
    EXPECT_EQ(dialogLines, Lines{"show gold3 (test store) $9.99"});
    // Confirming saves the transaction at once. Were it saved only on delivery, a game that ended
    // between the two would lose the purchase.
    dialog->controls->BuyPressed();
    EXPECT_EQ(KeptIds(), Lines{"test-1"}) << "kept before the game hears of it";
    EXPECT_EQ(heard.TakeLines(), Lines{});
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), Lines{"process(gold3,test-1)"});
    EXPECT_EQ(KeptIds(), Lines{}) << "answered complete";
    EXPECT_EQ(dialogLines, (Lines{"show gold3 (test store) $9.99", "hide"}));
}

TEST_F(TestStoreTest, PurchasesThatDoNotGoThroughFailWithTheirReason) {
    auto owned = std::make_unique<DialogLog>(dialogLines);
    TestStore early(std::move(owned), Prices());
    early.InitiatePurchase(kGold1);
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), Lines{}) << "nobody listens before Initialize";
    early.Initialize(kProducts, &heard);
    // Initialize has been called but no frame has run, so the store is not ready and the purchase
    // fails after the initialized line.
    early.InitiatePurchase(kGold1);
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), (Lines{"initialized", "failed(gold1,PurchasingUnavailable)"}))
        << "asked before it was ready";

    std::unique_ptr<TestStore> store = Start();
    // Drops the initialized line of the second store, so that only the failures are compared
    // below.
    heard.TakeLines();
    store->InitiatePurchase(kUnpriced);
    store->InitiatePurchase(kGold1);
    store->InitiatePurchase(kGold3);  // while the dialog for gold1 is up
    dialog->controls->CancelPressed();
    runner.Step();
    // Failures come in the order they were decided: gold9 and gold3 are turned down when asked
    // for, gold1 only when its dialog is cancelled.
    EXPECT_EQ(heard.TakeLines(),
              (Lines{"failed(gold9,ProductUnavailable)", "failed(gold3,ExistingPurchasePending)",
                     "failed(gold1,UserCancelled)"}));
    EXPECT_EQ(KeptIds(), Lines{}) << "nothing was bought";
}

// A purchase the game left pending (or never answered) comes again at the next start, right
// after the store is ready; transaction numbers go on where the last run stopped.
TEST_F(TestStoreTest, AKeptTransactionIsHandedOverAgainAfterARestart) {
    heard.answer = ProcessingResult::Pending;
    {
        // The inner block is the first run of the game; the store is destroyed at its end with
        // test-1 still unanswered for good.
        std::unique_ptr<TestStore> store = Start();
        store->InitiatePurchase(kGold1);
        dialog->controls->BuyPressed();
        runner.Step();
        EXPECT_EQ(heard.TakeLines(), (Lines{"initialized", "process(gold1,test-1)"}));
    }
    EXPECT_EQ(KeptIds(), Lines{"test-1"});

    heard.answer = ProcessingResult::Complete;
    std::unique_ptr<TestStore> store = Start();
    // Start steps a single frame, so being ready and handing over the kept purchase both happen
    // within it. The answer is now Complete, which clears the record.
    EXPECT_EQ(heard.TakeLines(), (Lines{"initialized", "process(gold1,test-1)"}));
    EXPECT_EQ(KeptIds(), Lines{});
    runner.Step(5);
    EXPECT_EQ(heard.TakeLines(), Lines{}) << "once";

    heard.answer = ProcessingResult::Pending;
    store->InitiatePurchase(kGold3);
    dialog->controls->BuyPressed();
    runner.Step();
    // The number goes on to test-2 although no unfinished transaction was left, so the count is
    // kept apart from the list.
    EXPECT_EQ(heard.TakeLines(), Lines{"process(gold3,test-2)"});
    // A delivery answered Pending stays on disk until this call; without it, test-2 would come
    // again at the next start.
    store->ConfirmPendingPurchase("test-2");
    EXPECT_EQ(KeptIds(), Lines{}) << "confirmed after the game granted it";
}

// Headless runs answer the dialog by themselves on the next frame.
TEST_F(TestStoreTest, TheHeadlessDialogConfirmsByItself) {
    TestStore store(std::make_unique<services::store::HeadlessTestStorePresenter>(), Prices());
    store.Initialize(kProducts, &heard);
    runner.Step();
    store.InitiatePurchase(kGold1);
    // The first frame lets the dialog confirm itself, the second hands the purchase to the
    // listener.
    runner.Step(2);
    EXPECT_EQ(heard.TakeLines(), (Lines{"initialized", "process(gold1,test-1)"}));
}

TEST_F(TestStoreTest, WithoutTheTestStoreOrAnyPriceTheStoreNeverBecomesReady) {
    TestStoreSettings off = Prices();
    off.enabled = false;
    // With the test store switched off, the factory returns a store that refuses everything but
    // still reports each refusal to the listener.
    std::unique_ptr<services::store::StoreService> unavailable = services::store::MakeLocalStore(
        std::make_unique<services::store::HeadlessTestStorePresenter>(), off);
    ASSERT_NE(dynamic_cast<services::store::UnavailableStore*>(unavailable.get()), nullptr);
    unavailable->Initialize(kProducts, &heard);
    unavailable->InitiatePurchase(kGold1);
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), (Lines{"initializeFailed(PurchasingUnavailable)",
                                        "failed(gold1,PurchasingUnavailable)"}));
    EXPECT_EQ(unavailable->FindProduct(kGold1), nullptr);

    // Default settings hold no prices, so not one product can be sold and initialisation fails as
    // a whole.
    TestStore unpriced(std::make_unique<services::store::HeadlessTestStorePresenter>(),
                       TestStoreSettings());
    unpriced.Initialize(kProducts, &heard);
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), Lines{"initializeFailed(NoProductsAvailable)"});
}

TEST(TestStoreSettingsTest, PricesThatAreNoNameAndAmountAreLeftOut) {
    // Only gold1 and gold6 remain. Blanks around name and amount are ignored; the empty entry, the
    // text abc, the missing name, the missing amount, the negative amount and the infinite one are
    // each dropped without spoiling their neighbours.
    const auto prices = TestStoreSettings::ParsePrices(
        " gold1 = 0.99,,gold2=abc,=1.00,gold3,gold4=-1,gold5=inf,gold6=99.99");
    EXPECT_EQ(prices,
              (std::map<std::string, double, std::less<>>{{"gold1", 0.99}, {"gold6", 99.99}}));
    EXPECT_TRUE(TestStoreSettings::FromBuild().PriceOf(kGold1).has_value())
        << "the build's default list prices every pack";
    EXPECT_EQ(TestStore::PriceText(19.99), "$19.99");
}

// A file that is no record of transactions is logged and counts as none.
TEST_F(TestStoreTest, AnUnreadableTransactionsFileCountsAsNone) {
    // The JSON object is never closed, so it cannot be parsed. It is written before Start, so the
    // store meets it from the beginning.
    ASSERT_TRUE(engine::DataFolder::Default().WriteAtomic(TestStoreTransactions::kFileName,
                                                          std::string_view("{\"unfinished\": 3")));
    std::unique_ptr<TestStore> store = Start();
    EXPECT_EQ(heard.TakeLines(), Lines{"initialized"});
    store->InitiatePurchase(kGold1);
    dialog->controls->BuyPressed();
    // Numbering begins at 1 again, and the new record replaces the broken file.
    EXPECT_EQ(KeptIds(), Lines{"test-1"});
}

}  // namespace

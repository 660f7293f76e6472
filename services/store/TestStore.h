#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/CallbackQueue.h"
#include "services/store/StoreService.h"
#include "services/store/TestStoreControls.h"
#include "services/store/TestStorePresenter.h"
#include "services/store/TestStoreSettings.h"
#include "services/store/TestStoreTransactions.h"

namespace services::store {

// The store on the desktop, where no platform store exists: a test store that charges
// nothing. It lists the products the game asks for at the prices of its settings (a product
// without a price is listed as not for sale), asks the player to confirm each purchase in a
// dialog (TestStorePresenter), and fails a cancelled one as UserCancelled. A confirmed purchase
// is kept in the data folder (TestStoreTransactions) until the game answers it Complete or
// confirms it after a Pending; what is still kept at the next Initialize is handed over again
// right after the store reports ready.
//
// Main thread only; every callback comes in a later frame, through the engine's main-thread
// queue.
class TestStore final : public StoreService, public TestStoreControls {
public:
    explicit TestStore(std::unique_ptr<TestStorePresenter> presenter,
                       TestStoreSettings settings = TestStoreSettings::FromBuild());
    ~TestStore() override;
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // "$0.99".
    static std::string PriceText(double dollars);
    // What the dialog and the log call the product: "gold3 (test store)".
    static std::string TitleOf(const std::string& productId);

    // --- StoreService ------------------------------------------------------------------------
    void Initialize(const std::vector<ProductDefinition>& products,
                    StoreListener* listener) override;
    const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void SetListener(StoreListener* listener) override;

    // --- TestStoreControls, for the dialog -----------------------------------------------
    void BuyPressed() override;
    void CancelPressed() override;

    bool ready() const { return ready_; }
    // The product whose dialog is up, if any.
    const std::optional<std::string>& asking() const { return asking_; }
    const std::vector<TestStoreTransactions::Entry>& unfinished() const {
        return transactions_.unfinished;
    }

private:
    // The product as listed, or an unlisted one that is not for sale.
    Product ProductFor(const std::string& productId) const;
    void PostFailure(const Product& product, PurchaseFailureReason reason);
    void Deliver(const std::string& transactionId);
    void Finish(const std::string& transactionId);
    void SaveTransactions();

    std::unique_ptr<TestStorePresenter> presenter_;
    TestStoreSettings settings_;
    StoreListener* listener_ = nullptr;
    bool ready_ = false;
    std::vector<Product> products_;
    std::optional<std::string> asking_;
    TestStoreTransactions transactions_;
    CallbackQueue callbacks_;
};

}  // namespace services::store

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/CallbackQueue.h"
#include "services/store/StoreService.h"

namespace services::store {

// A store a test scripts: whether its initialisation succeeds or fails, which products it
// lists at what price, how each purchase ends, whether its callbacks wait for the test (a slow
// store), transactions an earlier run left unfinished, purchases it hands over on its own
// (also of a product it does not list) and the same transaction handed over twice. It records
// what the game asked of it and how it answered each purchase.
//
// Like a real store it calls back on the engine's main thread in a later frame (step the
// runner). By default initialisation succeeds, every product the game asks for is listed for
// sale at "$0.99" (0.99 USD), and a purchase completes.
//
//     FakeStoreService store;
//     store.SetProduct("...gold3", true, "$9.99", 9.99);
//     store.SetPurchaseFailure("...gold2", PurchaseFailureReason::UserCancelled);
//     store.AddUnfinishedTransaction("...gold1", "earlier-1");
class FakeStoreService final : public StoreService {
public:
    struct Answer {
        std::string transactionId;
        std::string productId;
        ProcessingResult result = ProcessingResult::Complete;
    };

    // --- Script ----------------------------------------------------------------------------
    void SetInitializationFailure(std::optional<InitializationFailureReason> reason);
    void SetProduct(const std::string& productId, bool available,
                    const std::string& priceText = "$0.99", double price = 0.99,
                    const std::string& currency = "USD");
    // The store does not list it, whatever the game asks for.
    void SetUnlisted(const std::string& productId);
    // How a started purchase of `productId` ends: completed (no reason) or failed.
    void SetPurchaseFailure(const std::string& productId,
                            std::optional<PurchaseFailureReason> reason);
    // While held, the callbacks the store would send wait until Release.
    void SetHeld(bool held);
    void Release();
    // Paid for in an earlier run and never finished: handed over right after the store reports
    // ready.
    void AddUnfinishedTransaction(const std::string& productId, const std::string& transactionId);

    // --- Delivery --------------------------------------------------------------------------
    // A completed purchase of `productId` handed over on the next frame, listed or not;
    // returns its transaction id (made up when empty).
    std::string DeliverPurchase(const std::string& productId, std::string transactionId = {});
    // A transaction handed over before, handed over again.
    void DeliverAgain(const std::string& transactionId);

    // --- Records -------------------------------------------------------------------------
    int initializeCount() const { return initializeCount_; }
    const std::vector<ProductDefinition>& productsAsked() const { return productsAsked_; }
    const std::vector<std::string>& purchasesStarted() const { return purchasesStarted_; }
    // Every ProcessPurchase answer, in order.
    const std::vector<Answer>& answers() const { return answers_; }
    // Finished transactions (answered Complete, or confirmed after a Pending), in order.
    const std::vector<std::string>& completed() const { return completed_; }
    // Answered Pending and not confirmed since.
    std::vector<std::string> pending() const { return {pending_.begin(), pending_.end()}; }
    const std::vector<std::string>& confirmed() const { return confirmed_; }
    bool ready() const { return ready_; }
    StoreListener* listener() const { return listener_; }

    // --- StoreService ----------------------------------------------------------------------
    void Initialize(const std::vector<ProductDefinition>& products,
                    StoreListener* listener) override;
    const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void SetListener(StoreListener* listener) override;

private:
    void Send(std::function<void()> callback);
    Product ProductFor(const std::string& productId) const;
    void Deliver(const Purchase& purchase);

    std::optional<InitializationFailureReason> initializationFailure_;
    std::map<std::string, Product> scripted_;
    std::set<std::string> unlisted_;
    std::map<std::string, std::optional<PurchaseFailureReason>> purchaseFailures_;
    std::vector<std::pair<std::string, std::string>> unfinished_;  // product, transaction
    bool held_ = false;
    std::vector<std::function<void()>> heldCallbacks_;

    StoreListener* listener_ = nullptr;
    bool ready_ = false;
    std::vector<Product> products_;
    int nextTransaction_ = 1;
    std::map<std::string, Purchase> delivered_;
    std::set<std::string> pending_;

    int initializeCount_ = 0;
    std::vector<ProductDefinition> productsAsked_;
    std::vector<std::string> purchasesStarted_;
    std::vector<Answer> answers_;
    std::vector<std::string> completed_;
    std::vector<std::string> confirmed_;
    CallbackQueue callbacks_;
};

}  // namespace services::store

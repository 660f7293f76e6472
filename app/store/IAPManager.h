#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/store/PurchaseGrant.h"
#include "app/store/StandardOffer.h"
#include "common/Enums.h"
#include "engine/core/Event.h"
#include "services/store/StoreListener.h"

namespace services::store {
class StoreService;
}

// The game's real-money sales: the six coin packs and the special offers, sold through the
// store service (services::ServiceHub::Store()). It lists the products once per process,
// starts purchases for the shop and the offer window, grants what a completed purchase pays
// for (coins, powerups, ad removal) with its sync deltas and analytics, and tells the waiting
// window the result through its two events (on the main thread). A purchase is answered
// complete only once the profile that holds it is on disk.
//
//     IAPManager::Init();                                       start-up step 7
//     IAPManager* store = IAPManager::instance();
//     if (store && store->IsReady()) { price = store->GetProductPrice(pack->productId); }
//     store->ActionOnPurchaseSuccess.Add([this](const std::string&) { result = 1; }, this);
//     store->Buy(OFFER_ID::GOLD_3);
class IAPManager : public services::store::StoreListener {
public:
    // Makes the one manager and starts the store, once; later calls do nothing.
    static void Init();
    // The manager, or null before Init.
    static IAPManager* instance();
    // Drops the manager (tests; the next Init makes a new one).
    static void Reset();

    // The store reported ready.
    bool IsReady() const;
    // Starts a purchase; false when nothing was started (not ready, UNKNOWN, no such pack or
    // no running offer, or the store does not sell the product now).
    bool Buy(OFFER_ID id);
    const StandardOffer* GetStandardOffer(OFFER_ID id) const;
    // The store's localised price text; "nan" when the product is not for sale (or the store
    // is not ready).
    std::string GetProductPrice(const std::string& productId) const;
    float GetProductPriceOnly(const std::string& productId) const;
    std::string GetProductISOCurrencyOnly(const std::string& productId) const;

    // --- Fields ----------------------------------------------------------------------------
    services::store::StoreService* m_StoreController = nullptr;
    services::store::StoreService* m_StoreExtensionProvider = nullptr;
    engine::Event<const std::string&> ActionOnPurchaseSuccess;
    engine::Event<const std::string&> ActionOnPurchaseFailed;
    std::vector<StandardOffer> standardOffers;
    std::vector<std::string> specialOffersProductsIds;
    bool debug = false;

    // --- The store's callbacks (main thread) ---------------------------------------------
    void OnInitializeFailed(services::store::InitializationFailureReason reason) override;
    services::store::ProcessingResult ProcessPurchase(
        const services::store::Purchase& purchase) override;
    void OnPurchaseFailed(const services::store::Product& product,
                          services::store::PurchaseFailureReason reason) override;
    void OnInitialized(services::store::StoreService& controller) override;

    IAPManager();
    ~IAPManager() override;

private:
    // What a product pays and the coins it is booked with.
    struct Sale {
        PurchaseGrant grant;
        int32_t goldValue = 0;
    };

    void StartStore();
    // The special offer or coin pack the product pays for; none when it matches neither.
    std::optional<Sale> SaleOf(const std::string& productId) const;
    void ReportPurchase(const services::store::Purchase& purchase, int32_t goldValue) const;
    // Leaves a purchase that was not granted to the store, which hands it over again later,
    // and lets the waiting window know it did not go through.
    services::store::ProcessingResult LeavePending(const std::string& productId);
    void Debug(const std::string& line) const;

    // Transactions granted and answered complete in this run: a store that hands one over
    // again gets it answered complete without a second grant.
    std::set<std::string> finishedTransactions_;
};

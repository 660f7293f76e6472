/*
 * Connects the store service to the player's profile. StartStore hands over the catalogue's
 * product ids, and OnInitialized later brings the controller that the price getters and Buy need.
 * Buy only starts a purchase. The grant happens when the store calls ProcessPurchase, which looks
 * up what the product pays through SaleOf, applies it to the profile and the sync queue, saves
 * both, and only then reports and answers complete. A purchase that can't be matched or saved goes
 * through LeavePending and is delivered again.
 */
#include "app/store/IAPManager.h"

#include <algorithm>
#include <utility>

#include "app/AnalyticsManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/store/SpecialOffersManager.h"
#include "app/store/StoreCatalogue.h"
#include "app/sync/DatabaseManager.h"
#include "engine/platform/Log.h"
#include "services/ServiceHub.h"
#include "services/store/StoreService.h"

namespace {

using services::store::ProcessingResult;

// Stands in for both the price text and the currency code; GetProductPriceOnly answers 0 in the
// same case.
constexpr const char* kNotForSale = "nan";

// Made by Init and kept to the end of the process (never destroyed at exit, so that nothing
// calls into a store the service hub has already let go of).
IAPManager* theManager = nullptr;

}  // namespace

void IAPManager::Init() {
    if (theManager != nullptr) {
        return;
    }
    // Stored before the store starts, so a callback that arrives during StartStore already finds
    // the manager through instance().
    theManager = new IAPManager();
    theManager->StartStore();
}

IAPManager* IAPManager::instance() {
    return theManager;
}

// The pointer is cleared before the delete runs, so instance() answers null from then on. Without
// a manager this does nothing.
void IAPManager::Reset() {
    delete std::exchange(theManager, nullptr);
}

IAPManager::IAPManager()
    : standardOffers(StoreCatalogue::CoinPacks()),
      specialOffersProductsIds(StoreCatalogue::SpecialOfferProducts()) {}

IAPManager::~IAPManager() = default;

// Each product is registered as a consumable, packs that remove ads included, so the store lets it
// be bought again. The manager passes itself as the listener and so has to outlive the store's
// callbacks.
void IAPManager::StartStore() {
    std::vector<services::store::ProductDefinition> products;
    for (const StandardOffer& pack : standardOffers) {
        products.push_back({pack.productId, services::store::ProductType::Consumable});
    }
    for (const std::string& productId : specialOffersProductsIds) {
        products.push_back({productId, services::store::ProductType::Consumable});
    }
    services::ServiceHub::Store().Initialize(products, this);
}

void IAPManager::Debug(const std::string& line) const {
    if (debug) {
        engine::Log::Info(line);
    }
}

// OnInitialized sets both pointers together. Until it has run, Buy returns false and the price
// getters give their not-for-sale answers.
bool IAPManager::IsReady() const {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

// True means only that the purchase was started; its outcome comes later through the two events. A
// false return raises neither event, so the caller must handle it on the spot.
bool IAPManager::Buy(OFFER_ID id) {
    if (!IsReady() || id == OFFER_ID::UNKNOWN) {
        return false;
    }
    std::string productId;
    // SPECIAL_OFFER names no fixed product: it stands for whichever offer the profile is running
    // at this moment.
    if (id == OFFER_ID::SPECIAL_OFFER) {
        const SpecialOffer* offer = SpecialOffersManager::ActOffer();
        if (offer == nullptr) {
            return false;
        }
        productId = offer->productId;
    } else {
        const StandardOffer* pack = GetStandardOffer(id);
        if (pack == nullptr) {
            return false;
        }
        productId = pack->productId;
    }
    const services::store::Product* product = m_StoreController->FindProduct(productId);
    if (product == nullptr || !product->availableToPurchase) {
        Debug(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return false;
    }
    Debug("Purchasing product asychronously: '" + product->id + "'");
    m_StoreController->InitiatePurchase(productId);
    return true;
}

// The pointer leads into standardOffers and holds only while that vector is unchanged. UNKNOWN or
// an id without a pack gives null.
const StandardOffer* IAPManager::GetStandardOffer(OFFER_ID id) const {
    const auto found = std::find_if(standardOffers.begin(), standardOffers.end(),
                                    [id](const StandardOffer& pack) { return pack.id == id; });
    return found == standardOffers.end() ? nullptr : &*found;
}

std::string IAPManager::GetProductPrice(const std::string& productId) const {
    const services::store::Product* product =
        IsReady() ? m_StoreController->FindProduct(productId) : nullptr;
    return product != nullptr && product->availableToPurchase ? product->localizedPriceString
                                                              : kNotForSale;
}

// Zero means not for sale or store not ready, so don't show it as a price. The value is cast to
// float here, while ReportPurchase passes on the store's own figure.
float IAPManager::GetProductPriceOnly(const std::string& productId) const {
    const services::store::Product* product =
        IsReady() ? m_StoreController->FindProduct(productId) : nullptr;
    return product != nullptr && product->availableToPurchase
               ? static_cast<float>(product->localizedPrice)
               : 0.0f;
}

std::string IAPManager::GetProductISOCurrencyOnly(const std::string& productId) const {
    const services::store::Product* product =
        IsReady() ? m_StoreController->FindProduct(productId) : nullptr;
    return product != nullptr && product->availableToPurchase ? product->isoCurrencyCode
                                                              : kNotForSale;
}

// Both pointers refer to the same service, which the manager doesn't own. Setting them is what
// turns IsReady true.
void IAPManager::OnInitialized(services::store::StoreService& controller) {
    m_StoreController = &controller;
    m_StoreExtensionProvider = &controller;
    Debug("OnInitialized: PASS");
}

// Leaves both pointers as they were, so a store that never came up keeps IsReady false and Buy
// refusing.
void IAPManager::OnInitializeFailed(services::store::InitializationFailureReason reason) {
    Debug(std::string("OnInitializeFailed InitializationFailureReason:") +
          services::store::ToString(reason));
}

// A special-offer product pays for the loaded offer charged as it, the running one first: an
// offer that changed between the purchase and its delivery (or a purchase handed over again
// at a later start) still pays what was bought. Only the running offer counts as bought.
std::optional<IAPManager::Sale> IAPManager::SaleOf(const std::string& productId) const {
    // A product on the special-offer list is never looked up among the coin packs, even when no
    // loaded offer matches it.
    if (std::find(specialOffersProductsIds.begin(), specialOffersProductsIds.end(), productId) !=
        specialOffersProductsIds.end()) {
        const SpecialOffer* running = SpecialOffersManager::ActOffer();
        const SpecialOffer* offer = nullptr;
        // Several offers may share one product yet pay differently. If offers 2 and 4 both charge
        // the same product and 4 is running, the player gets what 4 pays.
        if (running != nullptr && running->productId == productId) {
            offer = running;
        } else {
            // Without a running match the first hit wins, which is the lowest id, since loading
            // leaves the list in id order.
            const std::vector<SpecialOffer>& offers = SpecialOffersManager::offers().offers;
            const auto found = std::find_if(
                offers.begin(), offers.end(),
                [&](const SpecialOffer& candidate) { return candidate.productId == productId; });
            offer = found == offers.end() ? nullptr : &*found;
        }
        if (offer == nullptr) {
            return std::nullopt;
        }
        // Comparing addresses is enough, as both pointers lead into the same offers list. offer
        // isn't null here, so a null running gives false.
        return Sale{PurchaseGrant::ForSpecialOffer(*offer, offer == running), offer->goldValue};
    }
    const auto pack = std::find_if(
        standardOffers.begin(), standardOffers.end(),
        [&](const StandardOffer& candidate) { return candidate.productId == productId; });
    if (pack == standardOffers.end()) {
        return std::nullopt;
    }
    return Sale{PurchaseGrant::ForCoinPack(*pack), pack->goldValue};
}

// Can run without a Buy in this session, since the store may deliver an earlier purchase. The
// order is fixed: recognise repeats, find the sale, apply, save, then report and notify.
ProcessingResult IAPManager::ProcessPurchase(const services::store::Purchase& purchase) {
    const std::string& productId = purchase.product.id;
    const std::string& transactionId = purchase.transactionId;
    // Purchases without a transaction id can't be told apart, so they skip this check and are
    // granted each time they are delivered.
    if (!transactionId.empty() && finishedTransactions_.contains(transactionId)) {
        engine::Log::Warning("IAPManager: transaction " + transactionId + " of '" + productId +
                             "' was handed over again; it was granted already");
        return ProcessingResult::Complete;
    }
    const std::optional<Sale> sale = SaleOf(productId);
    if (!sale) {
        engine::Log::Error("IAPManager: '" + productId + "' (transaction " + transactionId +
                           ") is no special offer and no coin pack the game has; nothing is "
                           "granted and the store keeps it for a later delivery");
        return LeavePending(productId);
    }
    Debug("ProcessPurchase: PASS. Product: '" + productId + "'");

    ProfileManager& profiles = ProfileManager::instance();
    // A copy of the whole profile, taken before Apply changes anything, is what the failure branch
    // below restores.
    const Profile before = profiles.profile;
    sale->grant.Apply(profiles.profile);
    // The store forgets a purchase answered complete: what it paid must be on the disk first,
    // in the profile and among the changes the server has yet to hear of. With the profile
    // alone, a game ended before the frame's end would keep the coins on this device only, and
    // the next download would take them away.
    profiles.Save();
    // This status decides whether the grant stands: on failure all that Apply did is undone, and
    // on success there is no way back.
    if (const engine::Status durable = DatabaseManager::instance().SaveTransactionsDurably();
        !durable) {
        // Three things are undone: the profile in memory, the changes queued for the server, and
        // the profile already passed to Save. Skipping one would leave part of the payment in
        // place, and the next delivery would then pay it a second time.
        profiles.profile = before;
        sale->grant.WithdrawReports();
        profiles.Save();
        engine::Log::Error("IAPManager: '" + productId + "' (transaction " + transactionId +
                           ") is not granted, as the profile could not be put on the disk (" +
                           durable.error() + "); the store keeps it for a later delivery");
        return LeavePending(productId);
    }
    // Reported only after the grant is durable, so a purchase that fails here and is delivered
    // again isn't counted as a sale twice.
    ReportPurchase(purchase, sale->goldValue);
    AnalyticsManager::LogCustomIAPProductPurchased();
    // Entered only after a successful grant. A pending purchase stays out of the set, so its next
    // delivery is tried afresh.
    if (!transactionId.empty()) {
        finishedTransactions_.insert(transactionId);
    }
    // Comes last, so handlers already see the new coins and powerups in the profile.
    if (ActionOnPurchaseSuccess.HasHandlers()) {
        ActionOnPurchaseSuccess.Invoke(productId);
    }
    return ProcessingResult::Complete;
}

// With no PersistenceObject the sale is still reported, with level 0 and an empty scene.
void IAPManager::ReportPurchase(const services::store::Purchase& purchase,
                                int32_t goldValue) const {
    const PersistenceObject* app = PersistenceObject::instance();
    const int levelNumber = app != nullptr ? app->levelNumber : 0;
    const std::string scene = app != nullptr ? app->actualScene : std::string();
    AnalyticsManager::LogIAPProductPurchased(levelNumber, goldValue, purchase.product.id, scene,
                                             purchase.transactionId);
    AnalyticsManager::LogPayment(purchase.product.id, 1, purchase.product.localizedPrice,
                                 purchase.product.isoCurrencyCode, purchase.transactionId,
                                 levelNumber, goldValue, scene);
}

// The failure event isn't final: a later delivery of the same purchase can still raise
// ActionOnPurchaseSuccess for this product.
ProcessingResult IAPManager::LeavePending(const std::string& productId) {
    AnalyticsManager::LogCustomIAPProductPurchaseFailed();
    ActionOnPurchaseFailed.Invoke(productId);
    return ProcessingResult::Pending;
}

// There is nothing to roll back, as the profile changes only in ProcessPurchase. The log shows the
// store's own id, while listeners get product.id, the id the success event carries too.
void IAPManager::OnPurchaseFailed(const services::store::Product& product,
                                  services::store::PurchaseFailureReason reason) {
    Debug("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
          "', PurchaseFailureReason: " + services::store::ToString(reason));
    AnalyticsManager::LogCustomIAPProductPurchaseFailed();
    ActionOnPurchaseFailed.Invoke(product.id);
}

/*
 * Plays a store from what a test scripts. Callbacks to the listener go through Send, which posts
 * them or, while held, keeps them for Release. Initialize builds products_ from the products asked
 * for and the script, reports ready, then hands over the unfinished transactions. Purchases reach
 * Deliver, which asks the listener and files the transaction under pending_ or completed_.
 */
#include "services/store/FakeStoreService.h"

#include <algorithm>
#include <utility>

namespace services::store {

void FakeStoreService::SetInitializationFailure(std::optional<InitializationFailureReason> reason) {
    initializationFailure_ = reason;
}

// Listing a product again also undoes SetUnlisted. The change shows in FindProduct only once an
// Initialize callback has rebuilt products_.
void FakeStoreService::SetProduct(const std::string& productId, bool available,
                                  const std::string& priceText, double price,
                                  const std::string& currency) {
    Product product;
    product.id = productId;
    product.storeSpecificId = productId;
    product.availableToPurchase = available;
    product.localizedPriceString = priceText;
    product.localizedPrice = price;
    product.isoCurrencyCode = currency;
    product.title = productId;
    scripted_[productId] = std::move(product);
    unlisted_.erase(productId);
}

// Any scripted product is kept but stays hidden, because Initialize looks at unlisted_ first.
void FakeStoreService::SetUnlisted(const std::string& productId) {
    unlisted_.insert(productId);
}

void FakeStoreService::SetPurchaseFailure(const std::string& productId,
                                          std::optional<PurchaseFailureReason> reason) {
    // The entry is not used up: it decides every later purchase of the product until it is set
    // again.
    purchaseFailures_[productId] = reason;
}

// Clearing the flag lets later callbacks through, but those already waiting stay until Release.
void FakeStoreService::SetHeld(bool held) {
    held_ = held;
}

void FakeStoreService::Release() {
    held_ = false;
    // The exchange empties the member before posting, and the callbacks go out in the order they
    // were held.
    for (std::function<void()>& callback : std::exchange(heldCallbacks_, {})) {
        callbacks_.Post(std::move(callback));
    }
}

void FakeStoreService::AddUnfinishedTransaction(const std::string& productId,
                                                const std::string& transactionId) {
    unfinished_.emplace_back(productId, transactionId);
}

void FakeStoreService::Send(std::function<void()> callback) {
    if (held_) {
        heldCallbacks_.push_back(std::move(callback));
    } else {
        callbacks_.Post(std::move(callback));
    }
}

// Returns a copy, so a purchase keeps its product when products_ is rebuilt. Before the store is
// ready, or for an unlisted product, only the ids are filled in.
Product FakeStoreService::ProductFor(const std::string& productId) const {
    if (const Product* listed = FindProduct(productId)) {
        return *listed;
    }
    Product unlisted;
    unlisted.id = productId;
    unlisted.storeSpecificId = productId;
    return unlisted;
}

std::string FakeStoreService::DeliverPurchase(const std::string& productId,
                                              std::string transactionId) {
    // Made-up ids run "fake-1", "fake-2" and so on; an id the caller gives uses up no number.
    if (transactionId.empty()) {
        transactionId = "fake-" + std::to_string(nextTransaction_++);
    }
    const Purchase purchase{ProductFor(productId), transactionId};
    Send([this, purchase] { Deliver(purchase); });
    return transactionId;
}

void FakeStoreService::DeliverAgain(const std::string& transactionId) {
    // Only transactions that Deliver has already recorded are found. An unknown id, or one whose
    // first delivery still waits, does nothing.
    const auto found = delivered_.find(transactionId);
    if (found != delivered_.end()) {
        Send([this, purchase = found->second] { Deliver(purchase); });
    }
}

void FakeStoreService::Deliver(const Purchase& purchase) {
    // Recorded even without a listener, so DeliverAgain can hand the transaction over once one is
    // set.
    delivered_.insert_or_assign(purchase.transactionId, purchase);
    if (listener_ == nullptr) {
        return;
    }
    const ProcessingResult result = listener_->ProcessPurchase(purchase);
    answers_.push_back({purchase.transactionId, purchase.product.id, result});
    // A transaction answered Pending and later handed over again and answered Complete moves from
    // pending_ to completed_. One answered Complete twice is listed twice.
    if (result == ProcessingResult::Complete) {
        pending_.erase(purchase.transactionId);
        completed_.push_back(purchase.transactionId);
    } else {
        pending_.insert(purchase.transactionId);
    }
}

void FakeStoreService::Initialize(const std::vector<ProductDefinition>& products,
                                  StoreListener* listener) {
    ++initializeCount_;
    productsAsked_ = products;
    listener_ = listener;
    // The callback reads the listener and the script when it runs, so changes made after this
    // call, for example while held, still count.
    Send([this] {
        if (listener_ == nullptr) {
            return;
        }
        if (initializationFailure_) {
            listener_->OnInitializeFailed(*initializationFailure_);
            return;
        }
        products_.clear();
        for (const ProductDefinition& definition : productsAsked_) {
            if (unlisted_.contains(definition.id)) {
                continue;
            }
            if (const auto scripted = scripted_.find(definition.id); scripted != scripted_.end()) {
                products_.push_back(scripted->second);
            } else {
                Product product;
                product.id = definition.id;
                product.storeSpecificId = definition.id;
                product.availableToPurchase = true;
                product.localizedPriceString = "$0.99";
                product.localizedPrice = 0.99;
                product.isoCurrencyCode = "USD";
                product.title = definition.id;
                products_.push_back(std::move(product));
            }
        }
        // Set before OnInitialized, so that the listener can already find products from inside
        // that call.
        ready_ = true;
        listener_->OnInitialized(*this);
        // Delivered directly and not through Send, so they follow OnInitialized within the same
        // callback. The list is not cleared: another successful Initialize hands them over again.
        for (const auto& [productId, transactionId] : unfinished_) {
            Deliver({ProductFor(productId), transactionId});
        }
    });
}

// The pointer leads into products_ and goes stale when an Initialize callback rebuilds the list.
const Product* FakeStoreService::FindProduct(const std::string& productId) const {
    if (!ready_) {
        return nullptr;
    }
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const Product& p) { return p.id == productId; });
    return found == products_.end() ? nullptr : &*found;
}

void FakeStoreService::InitiatePurchase(const std::string& productId) {
    purchasesStarted_.push_back(productId);
    const Product product = ProductFor(productId);
    const auto failure = purchaseFailures_.find(productId);
    // An entry without a reason counts as no failure, so the purchase completes. Whether the
    // product is listed or available is not checked.
    if (failure != purchaseFailures_.end() && failure->second) {
        const PurchaseFailureReason reason = *failure->second;
        Send([this, product, reason] {
            // Tested when the callback runs, as the listener may have been taken away since the
            // purchase began.
            if (listener_ != nullptr) {
                listener_->OnPurchaseFailed(product, reason);
            }
        });
        return;
    }
    DeliverPurchase(productId);
}

// Each call is recorded, but only a pending transaction becomes completed, so confirming one twice
// completes it once.
void FakeStoreService::ConfirmPendingPurchase(const std::string& transactionId) {
    confirmed_.push_back(transactionId);
    if (pending_.erase(transactionId) > 0) {
        completed_.push_back(transactionId);
    }
}

void FakeStoreService::SetListener(StoreListener* listener) {
    listener_ = listener;
}

}  // namespace services::store

/*
 * Answers each request of the game with a refusal, posted through the callback queue so that the
 * listener never hears it inside its own call.
 */
#include "services/store/UnavailableStore.h"

namespace services::store {

void UnavailableStore::Initialize(const std::vector<ProductDefinition>& /*products*/,
                                  StoreListener* listener) {
    listener_ = listener;
    callbacks_.Post([this] {
        // Checked when the callback runs, since SetListener may have cleared it meanwhile.
        if (listener_ != nullptr) {
            listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        }
    });
}

const Product* UnavailableStore::FindProduct(const std::string& /*productId*/) const {
    return nullptr;
}

void UnavailableStore::InitiatePurchase(const std::string& productId) {
    callbacks_.Post([this, productId] {
        if (listener_ != nullptr) {
            // Only the ids are filled in; the defaults leave it not for sale and without a price.
            Product product;
            product.id = productId;
            product.storeSpecificId = productId;
            listener_->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
        }
    });
}

// No purchase ever completes here, so there is nothing to finish.
void UnavailableStore::ConfirmPendingPurchase(const std::string& /*transactionId*/) {}

void UnavailableStore::SetListener(StoreListener* listener) {
    listener_ = listener;
}

}  // namespace services::store

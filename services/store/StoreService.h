#pragma once

#include <string>
#include <vector>

#include "services/store/StoreListener.h"
#include "services/store/StoreTypes.h"

namespace services::store {

// The platform's store as the game uses it: started once with the products to list, then
// asked for a product with its localised price and told to start a purchase. Results come to
// the listener: ProcessPurchase for a completed purchase (also one left unfinished by an
// earlier run, handed over again once the store is ready), OnPurchaseFailed for one that did
// not go through.
class StoreService {
public:
    virtual ~StoreService() = default;

    // Lists `products` and reports to `listener` (OnInitialized or OnInitializeFailed).
    virtual void Initialize(const std::vector<ProductDefinition>& products,
                            StoreListener* listener) = 0;
    // The product as the store lists it, or null (unknown id, or the store is not ready).
    virtual const Product* FindProduct(const std::string& productId) const = 0;
    // Starts the purchase of a listed product; the result comes through the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes a purchase the game answered Pending for and has granted since.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Where the callbacks go from now on; null stops them.
    virtual void SetListener(StoreListener* listener) = 0;
};

}  // namespace services::store

#pragma once

#include <string>
#include <vector>

#include "services/CallbackQueue.h"
#include "services/store/StoreService.h"

namespace services::store {

// The store of a build that sells nothing (the test store switched off): it never becomes
// ready. Initialize reports PurchasingUnavailable, it lists no product, and a purchase asked
// for all the same fails the same way.
class UnavailableStore final : public StoreService {
public:
    void Initialize(const std::vector<ProductDefinition>& products,
                    StoreListener* listener) override;
    const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void SetListener(StoreListener* listener) override;

private:
    StoreListener* listener_ = nullptr;
    CallbackQueue callbacks_;
};

}  // namespace services::store

/*
 * Plays a store that charges nothing, with one purchase question open at a time and a saved list
 * of unfinished purchases. Initialize builds the product list, and InitiatePurchase puts the
 * dialog up through the presenter. BuyPressed then records the purchase, saves it and posts
 * Deliver, while CancelPressed posts a failure. A purchase leaves the saved list through Finish,
 * after the listener answers Complete or calls ConfirmPendingPurchase. Posted callbacks read
 * listener_ when they run, so a listener set in between gets them and a null one gets nothing.
 */
#include "services/store/TestStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/platform/Log.h"

namespace services::store {

namespace {

constexpr const char* kCurrency = "USD";

}  // namespace

TestStore::TestStore(std::unique_ptr<TestStorePresenter> presenter, TestStoreSettings settings)
    : presenter_(std::move(presenter)), settings_(std::move(settings)) {}

TestStore::~TestStore() {
    // The presenter holds this store as its controls, so a dialog still up has to go before the
    // store does.
    if (asking_ && presenter_) {
        presenter_->Hide();
    }
}

std::string TestStore::PriceText(double dollars) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", dollars);
    return text;
}

// "shop.gold3" becomes "gold3 (test store)"; an id without a dot is used whole.
std::string TestStore::TitleOf(const std::string& productId) {
    const size_t dot = productId.rfind('.');
    return (dot == std::string::npos ? productId : productId.substr(dot + 1)) + " (test store)";
}

void TestStore::Initialize(const std::vector<ProductDefinition>& products,
                           StoreListener* listener) {
    listener_ = listener;
    ready_ = false;
    // The dialog goes before products_ is cleared, because Show was given a reference into that
    // vector. Nothing is recorded yet for the purchase it asked about; that happens only in
    // BuyPressed.
    if (asking_) {
        asking_.reset();
        presenter_->Hide();
    }
    products_.clear();
    for (const ProductDefinition& definition : products) {
        const std::optional<double> price = settings_.PriceOf(definition.id);
        Product product;
        product.id = definition.id;
        product.storeSpecificId = definition.id;
        // Having a price is what counts, so a product priced at 0 is still for sale.
        product.availableToPurchase = price.has_value();
        product.localizedPriceString = price ? PriceText(*price) : std::string();
        product.localizedPrice = price.value_or(0.0);
        product.isoCurrencyCode = kCurrency;
        product.title = TitleOf(definition.id);
        products_.push_back(std::move(product));
    }
    const bool anyForSale = std::any_of(products_.begin(), products_.end(),
                                        [](const Product& p) { return p.availableToPurchase; });
    if (!anyForSale) {
        engine::Log::Warning("test store: no price for any product the game sells");
        callbacks_.Post([this] {
            if (listener_ != nullptr) {
                listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            }
        });
        return;
    }
    transactions_ = TestStoreTransactions::Load();
    callbacks_.Post([this] {
        // Set before OnInitialized, so that the listener can already call FindProduct or
        // InitiatePurchase from inside it.
        ready_ = true;
        engine::Log::Info("test store: ready with " + std::to_string(products_.size()) +
                          " products; nothing is charged");
        if (listener_ == nullptr) {
            return;
        }
        listener_->OnInitialized(*this);
        // Bought in an earlier run and never finished: the game gets them again, in order.
        std::vector<std::string> kept;
        // The ids are copied first because Deliver may erase from unfinished, which would break a
        // loop over it. An id the game confirms during an earlier delivery is then skipped by
        // Deliver's own lookup.
        for (const TestStoreTransactions::Entry& entry : transactions_.unfinished) {
            kept.push_back(entry.transactionId);
        }
        for (const std::string& transactionId : kept) {
            Deliver(transactionId);
        }
    });
}

// The pointer leads into products_ and holds until the next Initialize clears that vector. Before
// ready_ the answer is null even though the list is already filled.
const Product* TestStore::FindProduct(const std::string& productId) const {
    if (!ready_) {
        return nullptr;
    }
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const Product& p) { return p.id == productId; });
    return found == products_.end() ? nullptr : &*found;
}

Product TestStore::ProductFor(const std::string& productId) const {
    if (const Product* listed = FindProduct(productId)) {
        return *listed;
    }
    Product unlisted;
    unlisted.id = productId;
    unlisted.storeSpecificId = productId;
    unlisted.isoCurrencyCode = kCurrency;
    unlisted.title = TitleOf(productId);
    return unlisted;
}

void TestStore::InitiatePurchase(const std::string& productId) {
    const Product product = ProductFor(productId);
    // Tested first because ProductFor finds no listed product before ready_, and the last check
    // would then report ProductUnavailable instead.
    if (!ready_) {
        PostFailure(product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (asking_) {
        PostFailure(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (!product.availableToPurchase) {
        PostFailure(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // Set before Show, since BuyPressed and CancelPressed ignore a press while asking_ is empty.
    asking_ = productId;
    engine::Log::Info("test store: asking to confirm " + product.title + " at " +
                      product.localizedPriceString + ", nothing is charged");
    // FindProduct cannot return null here, as only a listed product has availableToPurchase set.
    presenter_->Show(*FindProduct(productId), *this);
}

void TestStore::BuyPressed() {
    if (!asking_) {
        return;
    }
    // Emptied before the rest, so a second press for the same dialog returns above and records no
    // second purchase.
    const std::string productId = std::exchange(asking_, std::nullopt).value();
    presenter_->Hide();
    // Kept before the game hears of it: a purchase the game never answers is handed over again
    // at the next start.
    const std::string transactionId = transactions_.Add(productId);
    SaveTransactions();
    engine::Log::Info("test store: " + TitleOf(productId) + " bought as " + transactionId +
                      ", nothing charged");
    callbacks_.Post([this, transactionId] { Deliver(transactionId); });
}

void TestStore::CancelPressed() {
    if (!asking_) {
        return;
    }
    const std::string productId = std::exchange(asking_, std::nullopt).value();
    presenter_->Hide();
    PostFailure(ProductFor(productId), PurchaseFailureReason::UserCancelled);
}

// The product is captured by value, because the callback runs after the caller's copy is gone.
void TestStore::PostFailure(const Product& product, PurchaseFailureReason reason) {
    callbacks_.Post([this, product, reason] {
        if (listener_ != nullptr) {
            listener_->OnPurchaseFailed(product, reason);
        }
    });
}

void TestStore::Deliver(const std::string& transactionId) {
    const TestStoreTransactions::Entry* entry = transactions_.Find(transactionId);
    if (entry == nullptr || listener_ == nullptr) {
        return;  // finished meanwhile, or nobody listens: it waits for the next start
    }
    // Copied out of the entry before the listener runs: the game may confirm this very transaction
    // inside ProcessPurchase, which erases the entry. A product no longer listed is still
    // delivered, in its unlisted form.
    const Purchase purchase{ProductFor(entry->productId), transactionId};
    if (listener_->ProcessPurchase(purchase) == ProcessingResult::Complete) {
        Finish(transactionId);
    } else {
        engine::Log::Info("test store: " + transactionId + " left pending by the game");
    }
}

void TestStore::ConfirmPendingPurchase(const std::string& transactionId) {
    if (transactions_.Find(transactionId) == nullptr) {
        engine::Log::Warning("test store: no unfinished transaction " + transactionId +
                             " to confirm");
        return;
    }
    Finish(transactionId);
}

void TestStore::Finish(const std::string& transactionId) {
    transactions_.Remove(transactionId);
    SaveTransactions();
}

// A failed write is only logged. The list in memory stays as it is, and the next save writes all
// of it again.
void TestStore::SaveTransactions() {
    if (const engine::Status saved = transactions_.Save(); !saved) {
        engine::Log::Error("test store: cannot keep its transactions: " + saved.error());
    }
}

void TestStore::SetListener(StoreListener* listener) {
    listener_ = listener;
}

}  // namespace services::store

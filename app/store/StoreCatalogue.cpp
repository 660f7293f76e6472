/*
 * Builds the coin packs on sale and the list of offer products, and tells whether a store id
 * belongs to an offer. All ids come from ProductId, so both lists share one prefix.
 */
#include "app/store/StoreCatalogue.h"

#include <algorithm>

namespace {

constexpr std::string_view kPrefix = "com.tarnvale.quillmerematch3.";

// The prefix already ends in its dot, so names are passed bare: "gold1", not ".gold1".
std::string ProductId(std::string_view name) {
    return std::string(kPrefix) + std::string(name);
}

}  // namespace

std::vector<StandardOffer> StoreCatalogue::CoinPacks() {
    return {
        StandardOffer(OFFER_ID::GOLD_1, ProductId("gold1"), false, 100),
        StandardOffer(OFFER_ID::GOLD_2, ProductId("gold2"), false, 600),
        StandardOffer(OFFER_ID::GOLD_3, ProductId("gold3"), true, 1300),
        StandardOffer(OFFER_ID::GOLD_4, ProductId("gold4"), true, 2800),
        StandardOffer(OFFER_ID::GOLD_5, ProductId("gold5"), true, 6000),
        StandardOffer(OFFER_ID::GOLD_6, ProductId("gold6"), true, 14500),
    };
}

const std::vector<std::string>& StoreCatalogue::SpecialOfferProducts() {
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    static const std::vector<std::string> products = {
        ProductId("push1"), ProductId("push2"),  ProductId("push3"),  ProductId("push4"),
        ProductId("push5"), ProductId("push10"), ProductId("push20"), ProductId("push40"),
    };
    return products;
}

bool StoreCatalogue::IsSpecialOfferProduct(std::string_view productId) {
    const std::vector<std::string>& products = SpecialOfferProducts();
    // Compares full ids, case included: a bare "push1" or a coin pack's id gives false.
    return std::find(products.begin(), products.end(), productId) != products.end();
}

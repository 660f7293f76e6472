#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services::store {

// How the local test store runs: whether the game sells through it at all, and the prices it
// lists, in US dollars.
struct TestStoreSettings {
    bool enabled = true;
    // By product id, or by its last part after the final '.' ("gold3").
    std::map<std::string, double, std::less<>> prices;

    // The build's settings QUILLMERE_TEST_STORE (ON by default) and QUILLMERE_TEST_STORE_PRICES.
    static TestStoreSettings FromBuild();
    // "gold1=0.99,push10=9.99": entries that are no name=amount, or whose amount is negative
    // or not finite, are logged and left out.
    static std::map<std::string, double, std::less<>> ParsePrices(std::string_view text);

    // The price of `productId`: its own entry, else the entry of its last part.
    std::optional<double> PriceOf(std::string_view productId) const;
};

}  // namespace services::store

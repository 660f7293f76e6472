/*
 * Fills the test store's switch and price table from the build settings and answers price lookups.
 * ParsePrices cuts the text at commas, trims each piece and has ParseAmount read the number;
 * PriceOf then searches the resulting map.
 */
#include "services/store/TestStoreSettings.h"

#include <charconv>
#include <cmath>

#include "common/BuildSettings.h"
#include "engine/platform/Log.h"

namespace services::store {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<double> ParseAmount(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that fits no number, so "0.99x" is refused because
    // the end falls short. It also reads "inf" and "nan", hence the isfinite test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value < 0.0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

TestStoreSettings TestStoreSettings::FromBuild() {
    TestStoreSettings settings;
    settings.enabled = QUILLMERE_SETTING_TEST_STORE != 0;
    settings.prices = ParsePrices(QUILLMERE_SETTING_TEST_STORE_PRICES);
    return settings;
}

std::map<std::string, double, std::less<>> TestStoreSettings::ParsePrices(std::string_view text) {
    std::map<std::string, double, std::less<>> prices;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = Trimmed(text.substr(0, comma));
        // From "a=1,b=2" the first pass takes "a=1" and leaves "b=2"; with no comma left, the text
        // becomes empty and the loop ends.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (entry.empty()) {
            // A stray comma, as in "a=1,,b=2", is passed over without a warning.
            continue;
        }
        const size_t equals = entry.find('=');
        const std::string_view name =
            Trimmed(equals == std::string_view::npos ? entry : entry.substr(0, equals));
        const std::optional<double> amount = equals == std::string_view::npos
                                                 ? std::nullopt
                                                 : ParseAmount(Trimmed(entry.substr(equals + 1)));
        if (name.empty() || !amount) {
            engine::Log::Warning("test store: price \"" + std::string(entry) +
                                 "\" is no name=amount; left out");
            continue;
        }
        // A name given twice keeps its last amount.
        prices.insert_or_assign(std::string(name), *amount);
    }
    return prices;
}

std::optional<double> TestStoreSettings::PriceOf(std::string_view productId) const {
    // The full id wins: with "shop.gold3=2,gold3=1", "shop.gold3" costs 2 and "event.gold3" costs
    // 1.
    if (const auto own = prices.find(productId); own != prices.end()) {
        return own->second;
    }
    const size_t dot = productId.rfind('.');
    if (dot != std::string_view::npos) {
        if (const auto last = prices.find(productId.substr(dot + 1)); last != prices.end()) {
            return last->second;
        }
    }
    return std::nullopt;
}

}  // namespace services::store

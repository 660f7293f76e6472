#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services::analytics {

// One parameter of a mobile-analytics event: a whole number or a text.
struct MobileParameter {
    std::string name;
    std::variant<int64_t, std::string> value;
};
using MobileParameters = std::vector<MobileParameter>;

// The backend's mobile analytics: named events with parameters. Called on the main thread.
class MobileAnalytics {
public:
    // The service's standard events and parameters.
    static constexpr std::string_view kEventLevelUp = "level_up";
    static constexpr std::string_view kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr std::string_view kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr std::string_view kEventLogin = "login";
    static constexpr std::string_view kParameterLevel = "level";
    static constexpr std::string_view kParameterValue = "value";
    static constexpr std::string_view kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr std::string_view kParameterItemName = "item_name";

    virtual ~MobileAnalytics() = default;

    virtual void LogEvent(const std::string& name, const MobileParameters& parameters) = 0;
    virtual void Flush() {}
};

}  // namespace services::analytics

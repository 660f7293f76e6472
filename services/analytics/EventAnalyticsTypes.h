#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace services::analytics {

// The values the event-analytics calls pass.

// A custom event's parameters by name, each a whole number or a text.
using EventParameterValue = std::variant<int32_t, std::string>;
using EventParameters = std::map<std::string, EventParameterValue>;

// What was spent, earned or held, by name ("Moves", "Gold").
using ResourceMap = std::map<std::string, int32_t>;

// How a progression (a level played) ended.
struct ProgressionEnd {
    bool success = false;
    int32_t duration = 0;  // seconds
    ResourceMap spent;
    ResourceMap earned;
};

// Whether currency came as a gift of the game or was paid for.
enum class AccrualType { Earned, Purchased };

enum class SocialNetwork { Facebook };

constexpr std::string_view AccrualTypeName(AccrualType type) {
    return type == AccrualType::Earned ? "Earned" : "Purchased";
}

constexpr std::string_view SocialNetworkName(SocialNetwork /*network*/) {
    return "Facebook";
}

}  // namespace services::analytics

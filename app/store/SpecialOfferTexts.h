#pragma once

#include <array>
#include <string_view>

// The offer headers by SpecialOffer::headerNumber; each is the key of the text shown.
namespace SpecialOfferTexts {

inline constexpr std::array<std::string_view, 7> header = {
    "NaN",       "Starter Pack!", "Special Offer!", "Wild Offer!",
    "Big Sale!", "Huge Savings!", "Deep Discount!",
};

}  // namespace SpecialOfferTexts

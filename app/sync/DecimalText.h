#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A whole number written in decimal, as the server's texts and the lenient readers take it: an
// optional sign, digits, and nothing else but blanks around them. Nothing when the text is not
// such a number or it does not fit.
struct DecimalText {
    static std::optional<int32_t> ToInt(std::string_view text);
    static std::optional<int64_t> ToLong(std::string_view text);
};

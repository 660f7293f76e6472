/*
 * Both conversions share one path: ToInt runs the 64-bit ToLong and then narrows its result, so
 * the rules on blanks and signs live in ToLong alone.
 */
#include "app/sync/DecimalText.h"

#include <charconv>
#include <limits>

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::optional<int64_t> DecimalText::ToLong(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus but not a plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // With the plus gone, from_chars would still take a minus, so "+-5" has to be stopped here
        // or it would read as -5.
        if (text.starts_with('-') || text.starts_with('+')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it can't use, so "12a" is refused
    // by the end test; overflow shows in the error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> DecimalText::ToInt(std::string_view text) {
    const std::optional<int64_t> value = ToLong(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

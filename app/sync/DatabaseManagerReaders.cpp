// The lenient readers of a downloaded profile: the server's values are taken in whatever form
// they can be understood, and a value that cannot be leaves the device's own in place.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/sync/DatabaseManager.h"
#include "app/sync/DecimalText.h"

namespace {

using nlohmann::json;

// The result points into the dictionary, so it holds only while that lives unchanged. A key whose
// value is JSON null is still found, which lets the readers tell null from a missing key.
const json* Find(const json& dictionary, const std::string& key) {
    if (!dictionary.is_object()) {
        return nullptr;
    }
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &*found;
}

// To the nearest whole number, halves to the even one.
double RoundHalfToEven(double value) {
    // Floor keeps the fraction between 0 and 1 for negatives too: 2.5 gives 2, 3.5 gives 4, and
    // -2.5 has -3 below it, which is odd, so it gives -2. NaN and infinity come out non-finite,
    // and ToInteger refuses them.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) {
        return below + 1.0;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// Null reads as 0, while a value outside Int's range gives nothing instead of being cut to fit.
// Booleans, arrays and objects fall through to the last return and give nothing.
template <class Int>
std::optional<Int> ToInteger(const json& value) {
    using Limits = std::numeric_limits<Int>;
    if (value.is_null()) {
        return Int{0};
    }
    // Must come before the next test, because is_number_integer is also true for unsigned values;
    // one above the int64_t maximum would turn negative there.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(Limits::max())) {
            return std::nullopt;
        }
        return static_cast<Int>(v);
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < Limits::min() || v > Limits::max()) {
            return std::nullopt;
        }
        return static_cast<Int>(v);
    }
    if (value.is_number_float()) {
        // The range is checked after rounding: for int32_t, 2147483647.4 rounds down and passes,
        // while 2147483647.5 rounds up to 2^31 and is refused.
        const double rounded = RoundHalfToEven(value.get<double>());
        // The upper end as a double is 2^31 or 2^63 exactly, itself out of range.
        if (!std::isfinite(rounded) || rounded < static_cast<double>(Limits::min()) ||
            rounded >= -static_cast<double>(Limits::min())) {
            return std::nullopt;
        }
        return static_cast<Int>(rounded);
    }
    if (value.is_string()) {
        // Text is read as 64 bits first and then checked against Int, so 3000000000 is good for a
        // long but gives nothing for an int.
        const std::optional<int64_t> v = DecimalText::ToLong(value.get<std::string>());
        if (!v || *v < Limits::min() || *v > Limits::max()) {
            return std::nullopt;
        }
        return static_cast<Int>(*v);
    }
    return std::nullopt;
}

// Only text is lowered, so word must be given in lower case. The size test comes first because
// std::equal would otherwise read past a shorter word. The cast is needed since tolower is
// undefined for negative char values.
bool SameWord(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Returns a view into the same characters, so the caller must keep them alive. For " true " first
// is 1 and the last non-blank is 4, giving length 4.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

// A missing key and an unreadable value both give nothing; null gives 0.
std::optional<int32_t> DatabaseManager::DictionaryObjectToInt(const json& dictionary,
                                                              const std::string& key) {
    const json* value = Find(dictionary, key);
    return value != nullptr ? ToInteger<int32_t>(*value) : std::nullopt;
}

std::optional<int64_t> DatabaseManager::DictionaryObjectToLong(const json& dictionary,
                                                               const std::string& key) {
    const json* value = Find(dictionary, key);
    return value != nullptr ? ToInteger<int64_t>(*value) : std::nullopt;
}

// Any non-zero number is true, and the words are matched in any case with blanks around them
// ignored. Other text, "1" included, gives nothing.
std::optional<bool> DatabaseManager::DictionaryObjectToBool(const json& dictionary,
                                                            const std::string& key) {
    const json* value = Find(dictionary, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_null()) {
        return false;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return value->get<double>() != 0.0;
    }
    if (value->is_string()) {
        const std::string_view text = Trimmed(value->get_ref<const std::string&>());
        if (SameWord(text, "true")) {
            return true;
        }
        if (SameWord(text, "false")) {
            return false;
        }
    }
    return std::nullopt;
}

// Null becomes an empty string, which differs from the nothing returned for a missing key. Numbers
// are given as their JSON text; arrays and objects give nothing.
std::optional<std::string> DatabaseManager::DictionaryObjectToString(const json& dictionary,
                                                                     const std::string& key) {
    const json* value = Find(dictionary, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_null()) {
        return std::string();
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    if (value->is_boolean()) {
        return std::string(value->get<bool>() ? "True" : "False");
    }
    if (value->is_number()) {
        return value->dump();
    }
    return std::nullopt;
}

// Null counts as absent here, unlike in the readers above. The pointer is into the dictionary
// passed in.
const json* DatabaseManager::DictionaryObjectToDictionary(const json& dictionary,
                                                          const std::string& key) {
    const json* value = Find(dictionary, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

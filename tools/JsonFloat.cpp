#include "tools/JsonFloat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

nlohmann::ordered_json JsonFloat::ToJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // JSON numbers are read as doubles: hand over the double nearest to the float's shortest
    // text, which the printer writes back as that text.
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    if (std::bit_cast<uint32_t>(static_cast<float>(shortest)) != std::bit_cast<uint32_t>(value)) {
        shortest = value;
    }
    return shortest;
}

std::optional<float> JsonFloat::FromJson(const nlohmann::ordered_json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // Halfway between the largest float and the next power of two: beyond it the number
        // would round to infinity.
        constexpr double kBeyondFloat = 0x1.ffffffp+127;
        if (std::fabs(number) >= kBeyondFloat) {
            return std::nullopt;
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return NAN;
        }
        if (text == "Infinity") {
            return INFINITY;
        }
        if (text == "-Infinity") {
            return -INFINITY;
        }
    }
    return std::nullopt;
}

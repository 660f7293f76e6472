#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// Single values in JSON text as the shortest decimal that reads back as the same float (0.1,
// not 0.100000001490116), and the values JSON has no number for as "NaN", "Infinity" and
// "-Infinity".
class JsonFloat {
public:
    static nlohmann::ordered_json ToJson(float value);
    // A number within float's range, or one of the three strings; nothing for anything else.
    static std::optional<float> FromJson(const nlohmann::ordered_json& value);
};

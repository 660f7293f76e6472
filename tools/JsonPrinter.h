#pragma once

#include <string>

#include <nlohmann/json.hpp>

// JSON text laid out for people: one member per line, flat arrays on one line and grids one
// row per line, so a 16 x 16 level stays readable and diffs line by line. Text that is not
// valid UTF-8 is printed with replacement characters instead of failing.
class JsonPrinter {
public:
    static std::string Print(const nlohmann::ordered_json& value);
};

#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

namespace faultload {

// One level's result as the server keeps it: each field the highest sent, the pass or'ed.
struct LevelResult {
    bool passed = false;
    int64_t attempts = 0;
    int64_t bestScore = 0;
    int64_t stars = 0;

    void Raise(const LevelResult& other) {
        passed = passed || other.passed;
        attempts = std::max(attempts, other.attempts);
        bestScore = std::max(bestScore, other.bestScore);
        stars = std::max(stars, other.stars);
    }
    bool operator==(const LevelResult&) const = default;
    std::string ToString() const {
        return std::string("PS ") + (passed ? "true" : "false") + " AT " +
               std::to_string(attempts) + " BS " + std::to_string(bestScore) + " ST " +
               std::to_string(stars);
    }
};

inline void PrintTo(const LevelResult& result, std::ostream* out) {
    *out << result.ToString();
}

}  // namespace faultload

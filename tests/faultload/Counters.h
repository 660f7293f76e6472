#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace faultload {

// The counters the sync carries as deltas: coins, mana and the five powerups.
struct Counters {
    int64_t coins = 0;
    int64_t mana = 0;
    std::array<int64_t, 5> powerups{};

    Counters& operator+=(const Counters& other);
    Counters operator+(const Counters& other) const;
    Counters operator-(const Counters& other) const;
    bool operator==(const Counters&) const = default;
    bool IsZero() const { return *this == Counters{}; }
    // "coins +12 mana 0 powerups +1 0 0 -2 0".
    std::string ToString() const;
};

// How the test framework shows them.
void PrintTo(const Counters& counters, std::ostream* out);

}  // namespace faultload

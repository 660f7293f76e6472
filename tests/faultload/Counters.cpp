/*
 * Adds, subtracts and prints counters field by field, so that two readings can be turned into a
 * delta: after - before gives it, and before + delta gives after again.
 */
#include "Counters.h"

namespace faultload {

namespace {

// to_string already writes the minus sign, so only the plus is added: 12 gives +12, -2 gives -2
// and 0 stays 0.
std::string Signed(int64_t value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

}  // namespace

Counters& Counters::operator+=(const Counters& other) {
    coins += other.coins;
    mana += other.mana;
    for (size_t k = 0; k < powerups.size(); ++k) {
        powerups[k] += other.powerups[k];
    }
    return *this;
}

Counters Counters::operator+(const Counters& other) const {
    Counters sum = *this;
    sum += other;
    return sum;
}

Counters Counters::operator-(const Counters& other) const {
    Counters difference = *this;
    difference.coins -= other.coins;
    difference.mana -= other.mana;
    for (size_t k = 0; k < powerups.size(); ++k) {
        difference.powerups[k] -= other.powerups[k];
    }
    return difference;
}

std::string Counters::ToString() const {
    std::string text = "coins " + Signed(coins) + ", mana " + Signed(mana) + ", powerups";
    for (const int64_t count : powerups) {
        text += " " + Signed(count);
    }
    return text;
}

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// Counters.
void PrintTo(const Counters& counters, std::ostream* out) {
    *out << counters.ToString();
}

}  // namespace faultload

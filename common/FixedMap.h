#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// A small read-only table from keys to values, built at compile time. It keeps its entries
// sorted by key, so the rules that ask for "the next entry at or after" a level stay
// correct however the entries are listed.
template <class Key, class Value, std::size_t N>
class FixedMap {
public:
    struct Entry {
        Key key;
        Value value;
    };

    constexpr explicit FixedMap(const std::array<Entry, N>& entries) : entries_(entries) {
        std::ranges::sort(entries_, {}, &Entry::key);
    }

    // The value stored under exactly `key`.
    constexpr std::optional<Value> Find(Key key) const {
        const auto entry = LowerBound(key);
        if (entry == entries_.end() || entry->key != key) {
            return std::nullopt;
        }
        return entry->value;
    }

    // The value of the entry with the smallest key not below `key`; nothing past the last.
    constexpr std::optional<Value> FirstNotBelow(Key key) const {
        const auto entry = LowerBound(key);
        if (entry == entries_.end()) {
            return std::nullopt;
        }
        return entry->value;
    }

    constexpr const std::array<Entry, N>& entries() const { return entries_; }
    static constexpr std::size_t size() { return N; }

private:
    constexpr auto LowerBound(Key key) const {
        return std::ranges::lower_bound(entries_, key, {}, &Entry::key);
    }

    std::array<Entry, N> entries_;
};

// Builds a FixedMap from a braced list of {key, value} pairs, counting them itself.
template <class Key, class Value, std::size_t N>
constexpr FixedMap<Key, Value, N> MakeFixedMap(const std::pair<Key, Value> (&pairs)[N]) {
    std::array<typename FixedMap<Key, Value, N>::Entry, N> entries{};
    for (std::size_t i = 0; i < N; ++i) {
        entries[i] = {pairs[i].first, pairs[i].second};
    }
    return FixedMap<Key, Value, N>(entries);
}

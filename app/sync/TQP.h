#pragma once

#include <cstdint>

// The kinds of progress the sync queue remembers between two exchanges with the server.
enum class TQP : int32_t {
    // A level whose statistics changed (won, lost or given up); the value is its number.
    LEVEL = 0,
    // A map monster was defeated; the value is its id, and only the highest one is kept.
    MONSTER = 1,
};

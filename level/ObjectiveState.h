#pragma once

#include <cstdint>

// One objective slot of a level: what it counts (an OBJECTIVE_ID, 0 for an empty slot) and
// how many are still to collect. A slot is met once nothing is left or it is empty.
struct ObjectiveState {
    int32_t id = 0;
    int32_t count = 0;

    constexpr bool Met() const { return count <= 0 || id <= 0; }
    constexpr bool operator==(const ObjectiveState&) const = default;
};

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace server {

// Milliseconds since 1970-01-01 00:00:00 UTC. The stamps are made from it; tests set their own.
using MillisClock = std::function<int64_t()>;

inline int64_t SystemMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace server

#include "app/Profile.h"

#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"

namespace {

// Tools and tests may build a profile with no engine running; they get the system's clock.
engine::DateTime LocalNow() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->wallClock().Now() : engine::WallClock::SystemNow();
}

}  // namespace

Profile::Profile() : loseLiveTimestamp(LocalNow()) {}

int32_t Profile::GetMaxLevel() const {
    for (size_t level = kLevelStatsCount - 1; level >= 1; --level) {
        if (levelStats[level].passed) {
            return static_cast<int32_t>(level);
        }
    }
    return 0;
}

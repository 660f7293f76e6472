/*
 * Turns the wall-clock time left until the mission's end into text and rewrites a label only when
 * the whole second changes. The last second written belongs to the caller, so several timers can
 * run side by side.
 */
#include "meta/missions/MissionCountdown.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "meta/MissionsManager.h"

int64_t MissionCountdown::SecondsLeft() {
    const engine::TimeSpan left =
        MissionsManager::MissionEndTimestamp() - engine::Engine::Get().wallClock().Now();
    return std::max<int64_t>(0, left.Ticks() / engine::TimeSpan::kTicksPerSecond);
}

// 3725 seconds give "01:02:05"; from 100 hours on the first field takes three digits.
std::string MissionCountdown::Text(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void MissionCountdown::Write(engine::ui::Text* timer, int64_t& spTime) {
    const int64_t seconds = SecondsLeft();
    if (seconds == spTime) {
        return;
    }
    // Stored even without a label.
    spTime = seconds;
    if (timer != nullptr) {
        timer->SetText(Text(seconds));
    }
}

#include "app/lives/LivesCountdown.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/Profile.h"
#include "common/Constans.h"

namespace LivesCountdown {

namespace {

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

int32_t SecondsSinceLifeLost(const Profile& profile, engine::DateTime now) {
    const int64_t seconds =
        (now - profile.loseLiveTimestamp).Ticks() / engine::TimeSpan::kTicksPerSecond;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::string NextLifeText(int32_t secondsSinceLost) {
    const int64_t left =
        std::max<int64_t>(0, int64_t{Constans::secondsForNextLife} - secondsSinceLost);
    const engine::TimeSpan span(left * engine::TimeSpan::kTicksPerSecond);
    return TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}

bool UnlimitedLives(const Profile& profile, engine::DateTime now) {
    return profile.unlimitedLivesTimestamp > now;
}

std::string UnlimitedText(const Profile& profile, engine::DateTime now) {
    // The frame on which they run out may be a little past their end (or hours past, back
    // from the background): that frame shows nothing left rather than a negative time.
    const engine::TimeSpan left =
        std::max(profile.unlimitedLivesTimestamp - now, engine::TimeSpan::Zero());
    return TwoDigits(left.Hours()) + ":" + TwoDigits(left.Minutes()) + ":" +
           TwoDigits(left.Seconds());
}

}  // namespace LivesCountdown

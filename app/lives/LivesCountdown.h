#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

struct Profile;

// How the lives windows and panels tell the player when the next life comes and how long
// unlimited lives last: a life refills Constans::secondsForNextLife after the profile's
// loseLiveTimestamp, and the countdown shows what is left of that period as minutes and
// seconds ("14:59"), never below "00:00"; unlimited lives show hours, minutes and seconds
// ("01:59:59"); a full row of lives says "FULL".
namespace LivesCountdown {

inline const std::string kFull = "FULL";

// Whole seconds since the player lost the life that is refilling, truncated toward zero and
// kept to the int32 range (a stamp left at the minimum date is thousands of years ago).
int32_t SecondsSinceLifeLost(const Profile& profile, engine::DateTime now);
// What is left of the refill period after `secondsSinceLost`, as "{0:D2}:{1:D2}".
std::string NextLifeText(int32_t secondsSinceLost);
// Unlimited lives run until the profile's unlimitedLivesTimestamp.
bool UnlimitedLives(const Profile& profile, engine::DateTime now);
// What is left of unlimited lives, as "{0:D2}:{1:D2}:{2:D2}" (whole days are not shown);
// "00:00:00" once they are over.
std::string UnlimitedText(const Profile& profile, engine::DateTime now);

}  // namespace LivesCountdown

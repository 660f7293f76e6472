#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

// The countdown to a special offer's end, as the shop, the offer window and the shop button
// show it.
namespace OfferCountdown {

// Whole seconds from `now` to `end`, the fraction dropped, never below 0 nor above the largest
// int.
int32_t SecondsLeft(engine::DateTime now, engine::DateTime end);
// "HH:MM:SS": the whole hours (all of them, past a day and past 99), the minutes and the
// seconds, each at least two digits.
std::string Format(int32_t seconds);

}  // namespace OfferCountdown

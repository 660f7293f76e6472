#pragma once

#include <cstdint>
#include <string>

namespace server {

// The stand-in's profile picture of a player: a square PNG of `size` pixels, a head and
// shoulders in a colour of their own over a darker ground, the colours drawn from the
// player's social id so that each player keeps theirs. Throws std::runtime_error when the PNG
// cannot be made.
std::string ProfilePicturePng(int64_t socialId, int size);

}  // namespace server

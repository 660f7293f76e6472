#pragma once

// The powerups the player uses by hand on the board, numbered as the rewards number them: the
// profile's powerup counts and the sync queue's powerup kinds follow the same order. The
// board's automatic reshuffle runs as the shuffler.
namespace HandPowerups {

inline constexpr int kHammer = 1;
inline constexpr int kShuffler = 2;
inline constexpr int kInfuse = 3;
inline constexpr int kClonner = 4;
inline constexpr int kRainbow = 5;
inline constexpr int kCount = 5;

}  // namespace HandPowerups

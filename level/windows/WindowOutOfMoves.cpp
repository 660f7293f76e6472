#include "level/windows/WindowOutOfMoves.h"

void WindowOutOfMoves::SetLogLevelFailedParams(int levelNumber, int points, int time, int stars,
                                               int objective1Left, int objective2Left,
                                               int objective3Left, int powerupUsesCount,
                                               int add5MovesCount, int movesSpent,
                                               bool coinNotCollected) {
    params_ = {levelNumber,    points,           time,
               stars,          objective1Left,   objective2Left,
               objective3Left, powerupUsesCount, add5MovesCount,
               movesSpent,     coinNotCollected};
}

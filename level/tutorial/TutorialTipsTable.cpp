// The game's tips, level by level.
#include "level/tutorial/Tutorial.h"

void Tutorial::LoadTipsForLevel(int /*levelNumber*/) {}

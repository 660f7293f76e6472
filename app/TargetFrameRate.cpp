/*
 * Asks the engine's clock for 60 frames a second on creation.
 */
#include "app/TargetFrameRate.h"

#include "engine/core/Engine.h"

void TargetFrameRate::Created() { engine().time().SetTargetFrameRate(60); }

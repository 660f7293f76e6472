#pragma once

#include "engine/audio/AudioClip.h"

// A piece of music with the volume it is played at.
struct Music {
    engine::AudioClipHandle clip;
    float volume = 1.0f;
};

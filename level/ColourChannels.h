#pragma once

#include "engine/core/Math.h"

// The level's colour tables (the captions' gradients, the tokens' trails) write each colour as
// its red, green and blue channels out of 255, the way the art gives them; the colours are
// opaque.
constexpr engine::Color FromChannels(const float (&channels)[3]) {
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1.0f};
}

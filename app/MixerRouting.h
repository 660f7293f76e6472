#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

// Sends the source's output to the mixer's first group named "Master". Without a mixer, or
// a mixer without such a group, the source keeps playing at its own volume.
void RouteToMaster(engine::AudioSource* source, const engine::AudioMixer* mixer);

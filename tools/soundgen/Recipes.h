#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// One packaged sound: its path under the data folder without extension, and how it is made.
struct Recipe {
    std::string path;
    std::function<Sound()> make;
};

// The short effects the sound manager plays, one per clip slot and caption ("Sounds/match").
std::vector<Recipe> EffectRecipes();
// The music loops: "Sounds/Music/map" and "Sounds/Music/level1" to 3.
std::vector<Recipe> MusicRecipes();

}  // namespace soundgen

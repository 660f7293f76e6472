#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace GameScenes {

// Name of the scene the game starts in (a build setting).
const std::string& FirstScene();

// Registers the builders of every scene the game has.
void Register(engine::Engine& engine);

}  // namespace GameScenes

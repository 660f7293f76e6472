#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The stand-in for the map that the check scenes of the map's windows open over: an interface
// canvas ("MapCanvas") in front of the world, behind the curtain and the house ad, with the
// map's grass ("Map") filling it. Counters, the overlay and windows go under the canvas.
engine::GameObject* BuildCheckMapGround(engine::Engine& engine);

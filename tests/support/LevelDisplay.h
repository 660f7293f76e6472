#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class TextLabel;
}  // namespace engine
class GameController;
class MovesPanel;
class Objective;
class PointsLabel;
class PointsProgress;
class PowerupButton;
class Star;

namespace testing_support {

// The level's display of both layouts, made of plain objects with their widgets and handed to
// the controller as the scene hands it: moves counters with a text, points numbers and bars,
// three stars and three objective slots, five powerup buttons (all unlocked, ids 1..5) and the
// three powerup tooltips. Everything sits at its own world position, so a test can tell where
// a token or a tooltip went.
struct LevelDisplay {
    explicit LevelDisplay(engine::Engine& engine, GameController& game);

    // Where the widgets stand.
    static engine::Vector3 ObjectivePosition(bool landscape, int slot);
    static engine::Vector3 ButtonPosition(bool landscape, int index);

    std::array<MovesPanel*, 2> moves{};  // portrait, landscape
    std::array<engine::TextLabel*, 2> movesText{};
    std::array<PointsLabel*, 2> points{};
    std::array<PointsProgress*, 2> progress{};
    std::array<std::array<Star*, 3>, 2> stars{};
    std::array<std::array<Objective*, 3>, 2> objectives{};
    std::array<std::array<PowerupButton*, 5>, 2> buttons{};
    engine::GameObject* toolTipLandscape = nullptr;
    engine::GameObject* toolTipPortrait = nullptr;
    engine::GameObject* toolTipPortraitFlip = nullptr;
};

}  // namespace testing_support

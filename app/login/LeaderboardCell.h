#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One row of the friends leaderboard: a picture, the player's name and the level reached.
class LeaderboardCell : public engine::Behaviour {
public:
    // The template the leaderboard window makes its rows from.
    static inline const std::string kTemplate = "LeaderboardCell";
    // Registers the row's template.
    static void RegisterTemplate(engine::Engine& engine);

    engine::Ref<engine::ui::Image> profilePicture;
    engine::Ref<engine::ui::Text> playerText;
    engine::Ref<engine::ui::Text> levelText;
    // The row's badges, as the template sets them; the row never changes them.
    std::array<engine::Ref<engine::GameObject>, 2> pin;

    // Shows `profilePictureSprite` unless it is empty (the row then keeps its template's
    // picture) and sets the two texts.
    void Set(const std::string& profilePictureSprite, const std::string& player,
             const std::string& level);
};

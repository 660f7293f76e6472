#pragma once

#include <array>
#include <cstdint>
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

// One entry of a level's friend list, as the level windows show it: a picture, the rank on
// its badge, the name and the score. The first place wears the gold badge.
class LeaderboardCard : public engine::Behaviour {
public:
    static inline const std::string kTemplate = "LeaderboardCard";
    // Registers the entry's template.
    static void RegisterTemplate(engine::Engine& engine);

    engine::Ref<engine::ui::Image> profilePicture;
    engine::Ref<engine::ui::Text> rankText;
    engine::Ref<engine::ui::Text> playerText;
    engine::Ref<engine::ui::Text> scoreText;
    // The ordinary rank badge and the first place's.
    std::array<engine::Ref<engine::GameObject>, 2> pin;

    // Shows `profilePictureSprite` unless it is empty, writes `rank` in decimal on the badge
    // and sets the two texts; rank 1 shows the first place's badge, any other the ordinary one.
    void Set(const std::string& profilePictureSprite, const std::string& player, int rank,
             const std::string& score);
};

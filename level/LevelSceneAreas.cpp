// The areas both layouts give their objective slots and their star markers: an object whose
// scale is the room the level's layout spreads the three widgets over once it knows the level
// (GameController::PositionObjectives, PositionStars), with the widgets built at its middle.
#include "engine/core/Engine.h"
#include "level/LevelSceneLayout.h"
#include "level/LevelSceneParts.h"

namespace LevelScene {

namespace {

namespace layout = LevelSceneLayout;

// The slots stand in front of the panel's widgets; the markers just in front of the bar.
constexpr float kSlotDepth = -1.0f;
constexpr float kStarDepth = layout::kWidgetDepth - 0.1f;

engine::GameObject* Area(engine::Engine& engine, engine::Transform& panel, const char* name,
                         engine::Vector2 centre, engine::Vector2 room) {
    engine::GameObject* area = Object(engine, panel, name, layout::At(centre));
    area->transform().SetLocalScale({room.x, room.y, 1.0f});
    return area;
}

}  // namespace

engine::GameObject* ObjectiveSlots(engine::Engine& engine, engine::Transform& panel,
                                   engine::Vector2 centre, engine::Vector2 room, float slotSize,
                                   std::array<engine::Ref<engine::GameObject>, 3>& slots) {
    engine::GameObject* area = Area(engine, panel, "ObjectivesArea", centre, room);
    for (int i = 0; i < 3; ++i) {
        slots[static_cast<size_t>(i)] =
            ObjectiveSlot(engine, panel, i, slotSize, layout::At(centre, kSlotDepth));
    }
    return area;
}

engine::GameObject* StarMarkers(engine::Engine& engine, engine::Transform& panel,
                                engine::Vector2 bar, engine::Vector2 room, float starSize,
                                std::array<engine::Ref<engine::GameObject>, 3>& stars) {
    engine::GameObject* area = Area(engine, panel, "StarsArea", bar, room);
    for (int i = 0; i < 3; ++i) {
        stars[static_cast<size_t>(i)] =
            StarMarker(engine, panel, i, starSize, layout::At(bar, kStarDepth));
    }
    return area;
}

}  // namespace LevelScene

#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
struct AnimationClip;
class Engine;
class GameObject;
class SpriteRenderer;
class TextLabel;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class GameController;

// The pieces the level scene is put together from, one family to a file: the small builders
// every family uses (LevelScenePieces.cpp), the widgets both layouts share
// (LevelSceneWidgets.cpp) and the areas they stand in (LevelSceneAreas.cpp), the portrait and
// landscape panels (LevelScenePortrait.cpp, LevelSceneLandscape.cpp), the interface with its
// windows (LevelSceneWindows.cpp), the background layer (LevelSceneBackgrounds.cpp) and the
// level-complete caption (LevelSceneCaptions.cpp). Each sets the level controller's fields for what
// it builds.
namespace LevelScene {

// --- Small builders (LevelScenePieces.cpp) ---------------------------------------------------
// An empty object under `parent` at a local position.
engine::GameObject* Object(engine::Engine& engine, engine::Transform& parent,
                           const std::string& name, engine::Vector3 local = {});
// A picture `size` local units large.
engine::SpriteRenderer* Picture(engine::Engine& engine, engine::Transform& parent,
                                const std::string& name, const std::string& sprite,
                                engine::Vector2 size, engine::Vector3 local = {});
// The same picture on `object` itself.
engine::SpriteRenderer* PictureOn(engine::GameObject& object, const std::string& sprite,
                                  engine::Vector2 size);
// An animation on `object` that can play these clips.
engine::Animation* Clips(engine::GameObject& object,
                         std::initializer_list<std::shared_ptr<const engine::AnimationClip>> clips);
// An animation on `object` that plays its clip as the object appears.
engine::Animation* PlayOnAppear(engine::GameObject& object,
                                std::shared_ptr<const engine::AnimationClip> clip);
// A line of text whose lines are `height` local units high.
engine::TextLabel* Words(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                         const std::string& text, float height, engine::Color colour,
                         engine::Vector3 local = {});
// An interface rectangle under `parent`.
engine::ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                                  const std::string& name);
// An interface text filling its parent.
engine::ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& text, int size, engine::Color colour);

// The colours of the panels' writing.
inline constexpr engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};     // on parchment
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.84f, 1.0f};  // on wood
inline constexpr engine::Color kGold{1.0f, 0.86f, 0.45f, 1.0f};   // small words on wood

// --- Widgets of both layouts (LevelSceneWidgets.cpp) -----------------------------------------
// The windows the panels' buttons open.
struct ButtonWindows {
    engine::GameObject* getMoreMoves = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* buyPowerups = nullptr;
};

// An objective slot `size` large under a holder at `local`; returns the slot (the Objective).
engine::GameObject* ObjectiveSlot(engine::Engine& engine, engine::Transform& panel, int index,
                                  float size, engine::Vector3 local);
// The moves display; returns it (the MovesPanel). `startPoint` gets the objects the bonus
// phase's sparks and the thieves' tokens start from.
engine::GameObject* Moves(engine::Engine& engine, engine::Transform& panel, engine::Vector2 size,
                          engine::Vector3 local, engine::GameObject* getMoreMovesWindow);
// The points number (the PointsLabel).
engine::GameObject* PointsNumber(engine::Engine& engine, engine::Transform& panel, float height,
                                 engine::Vector3 local);
// The points bar, `length` long, upright when `upright` (it fills from the bottom then);
// returns the bar's fill (the PointsProgress).
engine::GameObject* PointsBar(engine::Engine& engine, engine::Transform& panel, float length,
                              float thickness, bool upright, engine::Vector3 local);
// A star marker under a holder at `local`; returns the star (the Star).
engine::GameObject* StarMarker(engine::Engine& engine, engine::Transform& panel, int index,
                               float size, engine::Vector3 local);
// Powerup button `id` (1..5); returns it (the PowerupButton).
engine::GameObject* PowerupButtonAt(engine::Engine& engine, engine::Transform& panel, int id,
                                    float size, engine::Vector3 local,
                                    engine::GameObject* buyPowerupsWindow);
engine::GameObject* MenuButtonAt(engine::Engine& engine, engine::Transform& panel, float size,
                                 engine::Vector3 local, engine::GameObject* settingsWindow);
// Which way a powerup tooltip's tail points at its button: down from a bubble to its right or
// to its left, or right from a bubble to its left.
enum class TooltipPointing { DownLeft, DownRight, Right };
// A powerup tooltip, switched off, `width` wide. The level puts it at a fixed offset from the
// button it points at; `tip` is where, in the tooltip's own space, its tail's tip lands.
engine::GameObject* Tooltip(engine::Engine& engine, engine::Transform& panel,
                            const std::string& name, float width, TooltipPointing pointing,
                            engine::Vector2 tip);

// --- Areas of both layouts (LevelSceneAreas.cpp) --------------------------------------------
// The objective slots' area at `centre`, its scale `room` (the room the layout spreads the
// slots over), with the three slots `slotSize` large built at its middle into `slots`;
// returns the area.
engine::GameObject* ObjectiveSlots(engine::Engine& engine, engine::Transform& panel,
                                   engine::Vector2 centre, engine::Vector2 room, float slotSize,
                                   std::array<engine::Ref<engine::GameObject>, 3>& slots);
// The star markers' area on the points bar at `bar`, its scale `room` (the bar's length one
// way, a marker's size the other), with the three markers `starSize` large built at its middle
// into `stars`; returns the area.
engine::GameObject* StarMarkers(engine::Engine& engine, engine::Transform& panel,
                                engine::Vector2 bar, engine::Vector2 room, float starSize,
                                std::array<engine::Ref<engine::GameObject>, 3>& stars);

// --- Panels (LevelScenePortrait.cpp, LevelSceneLandscape.cpp) --------------------------------
void BuildPortraitPanels(engine::Engine& engine, GameController& game,
                         const ButtonWindows& windows);
void BuildLandscapePanels(engine::Engine& engine, GameController& game,
                          const ButtonWindows& windows);

// --- Interface and windows (LevelSceneWindows.cpp) -------------------------------------------
// The level's canvas: the safe-area container with its covers, the dimming overlay, every
// window of the level and the skip button.
ButtonWindows BuildInterface(engine::Engine& engine, GameController& game);

// --- Backgrounds (LevelSceneBackgrounds.cpp) -------------------------------------------------
void RegisterBackgroundTemplates(engine::Engine& engine);
void BuildBackgroundLayer(engine::Engine& engine, GameController& game);

// --- Captions (LevelSceneCaptions.cpp) -------------------------------------------------------
void BuildLevelCompletedCaption(engine::Engine& engine, GameController& game);

}  // namespace LevelScene

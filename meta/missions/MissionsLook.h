#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class MissionButton;
class MissionIndicator;
class MissionRewardsPopup;
class WindowMission;

// How the missions look: the widgets of the mission indicator, the rewards popup, the mission
// window and the mission button, and the templates they make copies of, built in code for
// whichever scene shows them (the level scene's windows, the map, the check scene). Each
// builder sets the behaviour's display objects; the scene decides where the widget goes and
// binds what its buttons open.
namespace MissionsLook {

// One reward with its count (a MissionRewardIcon), for the indicator's tooltips and the
// window's rows; one reward of the popup (a MissionReward); the burst where one lands.
inline const std::string kRewardIconTemplate = "Missions/RewardIcon";
inline const std::string kRewardItemTemplate = "Missions/RewardItem";
inline const std::string kArrivalTemplate = "Missions/RewardArrival";

// The colours of the missions' writing.
inline constexpr engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};     // on parchment
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.84f, 1.0f};  // on pictures
inline constexpr engine::Color kShadow{0.2f, 0.08f, 0.25f, 0.8f};

// The three templates; registering again changes nothing. The builders register them.
void RegisterTemplates(engine::Engine& engine);

// The indicator filling `parent` (a widget the window gives it; it is laid out for one about
// 420 x 760 reference pixels, upright).
MissionIndicator* BuildIndicator(engine::Engine& engine, engine::Transform& parent);
// The popup and its input blocker, switched off, under `parent` (a widget covering the screen;
// the rewards' arrival bursts go there too). Put it over the windows it pays for.
MissionRewardsPopup* BuildRewardsPopup(engine::Engine& engine, engine::Transform& parent);
// The mission window, switched off, under `parent` (a canvas or a widget covering it).
WindowMission* BuildWindow(engine::Engine& engine, engine::Transform& parent);
// The mission button in the upper left corner of `parent`'s safe area; its object has the
// Button the scene binds.
MissionButton* BuildButton(engine::Engine& engine, engine::Transform& parent);

// --- Small builders (MissionsLookPieces.cpp) ----------------------------------------------------
// The text in the display language.
std::string Localized(const std::string& text);
engine::ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                                  const std::string& name);
// A picture covering its own new widget, keeping its shape; it lets the pointer through.
engine::ui::Image* Picture(engine::Engine& engine, engine::Transform& parent,
                           const std::string& name, const std::string& sprite);
// A text covering its own new widget; it lets the pointer through.
engine::ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& text, int size, engine::Color colour);
// A text with its shadow a little below and right of it, both covering the widget `rect`;
// returns the text, and the shadow in `shadow` when asked.
engine::ui::Text* ShadowedLabel(engine::Engine& engine, engine::ui::RectTransform& rect,
                                const std::string& text, int size, engine::Color colour,
                                engine::ui::Text** shadow = nullptr);

}  // namespace MissionsLook

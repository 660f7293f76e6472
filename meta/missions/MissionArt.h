#pragma once

#include <array>
#include <string>

// The pictures of the missions, by the numbers the game gives them: a mission kind's icon by
// its MISSION_TYPE − 1, a reward's by its MISSION_REWARD_TYPE − 1 (the powerups, coins and mana
// are the level's and the interface's own pictures), a threshold's present by its number 0..2.
namespace MissionArt {

inline const std::array<std::string, 9> kKindIcons = {
    "Missions/kind_pass_levels",        "Missions/kind_pass_levels_firsttime",
    "Missions/kind_collect_stars",      "Missions/kind_fire_super_gems",
    "Missions/kind_fire_rainbows",      "Missions/kind_collect_red_gems",
    "Missions/kind_collect_blue_gems",  "Missions/kind_collect_yellow_gems",
    "Missions/kind_collect_orange_gems"};

inline const std::array<std::string, 8> kRewardSprites = {
    "Level/hammer",  "Level/shuffler", "Level/infuse", "Level/clonner",
    "Level/rainbow", "UI/IconCoin",    "UI/IconMana",  "UI/IconHeart"};

inline const std::array<std::string, 3> kPresents = {"Missions/present1", "Missions/present2",
                                                     "Missions/present3"};

inline const std::string kBarBack = "Missions/bar_back";
inline const std::string kBarFill = "Missions/bar_fill";
inline const std::string kBarBackAcross = "UI/BarBack";
inline const std::string kBarFillAcross = "UI/BarFill";
inline const std::string kMarker = "Missions/bar_marker";
inline const std::string kMarkerAcross = "Missions/bar_marker_across";
inline const std::string kCheckmark = "UI/Checkmark";
inline const std::string kCaution = "Missions/caution";
inline const std::string kTooltip = "Missions/tooltip";
inline const std::string kSplash = "Missions/splash";
inline const std::string kRays = "Missions/rays";
inline const std::string kArrival = "Missions/arrival";
inline const std::string kClock = "Missions/clock";
inline const std::string kButton = "Missions/mission_button";

}  // namespace MissionArt

#pragma once

#include <string>
#include <vector>

#include "app/login/FacebookFriend.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

// The friends leaderboard: the player and their friends by the highest level passed, one row
// each in a scrolled list that grows a row's height per entry. The game has no source of
// friends yet, so the board shows the player alone.
class WindowLeaderboard : public engine::ui::Window {
public:
    // Width over height of one row; the list is this over the number of rows.
    static constexpr float kRowAspect = 2.7764246f;
    // The player's own entry.
    static inline const std::string kPlayerName = "YOU";

    // The window under `parent` (the interface's window layer), built switched off.
    static WindowLeaderboard* CreateObject(engine::Engine& engine, engine::Transform& parent);

    std::string rowTemplate;                         // LeaderboardCell's template
    engine::Ref<engine::ui::RectTransform> content;  // holds the rows; has an aspect-ratio fitter

    // The entries in the order shown: the friends and the player ("YOU", `playerMaxLevel`),
    // highest level first.
    static std::vector<FacebookFriend> Standings(const std::vector<FacebookFriend>& friends,
                                                 int playerMaxLevel);
    // Makes the rows afresh.
    void LoadLeaderboard();
    void CloseClicked();

protected:
    void OnEnable() override;
};

#pragma once

#include "meta/start/WindowStartLevelBase.h"

// The level scene's start-level window, for trying the same level again after a loss without
// going back to the map: the level-failed window prepares it and switches it on (after a watched
// video with the extra-moves booster picked and paid for by the video's mana). Play hands the
// picks to the level, asks for the powerup tooltip and plays the level again; the close button
// goes to the map, at once, even while the window is still falling in. It points no booster out
// and gives way to no other window.
class WindowStartLevelNewCG : public WindowStartLevelBase {
public:
    void PlayClicked() override;
    void CloseClicked() override;

protected:
    std::string MonsterPicture(const LevelDefinition& level) const override;
    void LoadFriendsStrip() override;
};

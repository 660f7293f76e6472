#pragma once

#include <array>

#include "meta/start/WindowStartLevelBase.h"

// The map's start-level window: the map makes the tapped level active, prepares this window with
// the level's stars and the player's mana and switches it on. Play hands the picked boosters to
// the level and loads it; the close button lets the map be. On the very level a booster arrives
// on, its hint points it out while the player can afford it.
class WindowStartLevelNew : public WindowStartLevelBase {
public:
    // One hint per booster.
    std::array<engine::Ref<engine::GameObject>, kBoosters> boostersTutorial;

    void PlayClicked() override;
    void CloseClicked() override;

protected:
    std::string MonsterPicture(const LevelDefinition& level) const override;
    void ShowBoosterHint(int i, bool shown) override;
    void LoadFriendsStrip() override;
};

#include "meta/start/WindowStartLevelNew.h"

#include <optional>

#include "app/AnalyticsManager.h"
#include "board/monster/MonstersMetadata.h"
#include "engine/ui/Sounds.h"
#include "level/LevelDefinition.h"
#include "level/ObjectRefs.h"

void WindowStartLevelNew::PlayClicked() {
    if (closeing) {
        return;
    }
    HandBoostersToLevel();
    LoadLevelScene();
    engine::ui::Sounds::PlayButtonClick();
    AnalyticsManager::LogMapPlayTapped();
}

void WindowStartLevelNew::CloseClicked() {
    if (closeing) {
        return;
    }
    Close();
    engine::ui::Sounds::PlayButtonClick();
    AnalyticsManager::LogMapStartLevelWindowCloseTapped();
}

std::string WindowStartLevelNew::MonsterPicture(const LevelDefinition& level) const {
    if (level.monsterParams[0] <= 0) {
        return {};
    }
    return MonstersMetadata::AvatarSprite(level.monsterParams[6]).value_or("");
}

void WindowStartLevelNew::ShowBoosterHint(int i, bool shown) {
    if (i >= 0 && i < kBoosters) {
        ObjectRefs::SetActive(boostersTutorial[static_cast<size_t>(i)], shown);
    }
}

// The map's window starts each opening with an empty friend list for the level, so its strips
// stay out of view; the social network's per-level list joins with the social sign-in, and
// until then there is no list to clear.
void WindowStartLevelNew::LoadFriendsStrip() {}

#include "meta/MissionsManager.h"

#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"

bool MissionsManager::IsMissionActive() {
    const Profile& p = ProfileManager::instance().profile;
    return p.missionEndTimestamp >= engine::Engine::Get().wallClock().Now() && p.missionId > 0 &&
           p.missionType > 0 && !p.missionSuccess;
}

int32_t MissionsManager::MissionType() {
    return ProfileManager::instance().profile.missionType;
}

void MissionsManager::ProcessLevelFailed() {
    if (!IsMissionActive() ||
        MissionType() != static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS)) {
        return;
    }
    ProfileManager::instance().profile.actMissionValue = 0;
    SendMissionSnapshot();
}

void MissionsManager::SendMissionSnapshot() {
    const Profile& p = ProfileManager::instance().profile;
    DatabaseManager::instance().MissionStateEvent(p.missionType, p.missionId, p.missionRewardsSets,
                                                  p.missionTresholds, p.actMissionValue,
                                                  p.missionEndTimestamp, p.missionSuccess);
}

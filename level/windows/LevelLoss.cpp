/*
 * Charges the player for a failed or quit level by changing the shared profile in place. HoldLife
 * marks the loss as pending without touching the life count, then either ReleaseLife undoes the
 * mark from the returned PendingLoss or GiveUp takes the life through TakeLife. HoldLife and
 * GiveUp save the profile themselves, while TakeLife and ReleaseLife change it only in memory.
 */
#include "level/windows/LevelLoss.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/TQP.h"
#include "engine/core/Engine.h"
#include "meta/MissionsManager.h"

namespace LevelLoss {

namespace {

constexpr int kFullLives = 5;
// How long the music keeps quiet under the out-of-moves sound.
constexpr double kMusicMuteSeconds = 2.25;

engine::DateTime Now() {
    return engine::Engine::Get().wallClock().Now();
}

}  // namespace

bool UnlimitedLives() {
    return ProfileManager::instance().profile.unlimitedLivesTimestamp > Now();
}

void TakeLife(Profile& profile) {
    // Below a full row the clock is already running, so a loss at 3 lives leaves the timestamp
    // alone and keeps the time waited so far.
    if (profile.lives == kFullLives) {
        profile.loseLiveTimestamp = Now();
    }
    profile.lives = std::max(profile.lives - 1, 0);
}

PendingLoss HoldLife() {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    PendingLoss pending;
    pending.infinityLives = UnlimitedLives();
    if (!pending.infinityLives) {
        // Copied before the full-row case below can overwrite it, since ReleaseLife has no other
        // source for the old value.
        pending.lastLoseLiveTimestamp = profile.loseLiveTimestamp;
        profile.loseLiveAtStart = true;
        if (profile.lives == kFullLives) {
            profile.loseLiveTimestamp = Now();
        }
    }
    profiles.Save();
    return pending;
}

void ReleaseLife(const PendingLoss& pending) {
    if (pending.infinityLives) {
        return;
    }
    Profile& profile = ProfileManager::instance().profile;
    profile.loseLiveTimestamp = pending.lastLoseLiveTimestamp;
    profile.loseLiveAtStart = false;
}

void GiveUp(int levelNumber, bool keepLife, GiveUpFrom from) {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    // A level number the profile keeps no stats for (a tool's level 0 is one it does) counts
    // no attempt rather than writing past the table.
    if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < Profile::kLevelStatsCount) {
        ++profile.levelStats[static_cast<size_t>(levelNumber)].attempts;
    }
    if (!keepLife) {
        TakeLife(profile);
        if (from == GiveUpFrom::LossWindow && profile.lives == 0) {
            AnalyticsManager::LogOutOfLives(levelNumber);
        }
    }
    if (from == GiveUpFrom::LossWindow) {
        // Cleared before the save below, or the saved profile would still carry a pending loss for
        // a life already settled here.
        profile.loseLiveAtStart = false;
    }
    MissionsManager::ProcessLevelFailed();
    profiles.Save();
    DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
}

void PlayOutOfMovesSound() {
    SoundManager* sound = SoundManager::instance();
    if (sound == nullptr) {
        return;
    }
    if (ProfileManager::instance().profile.soundEnabled) {
        sound->MuteActMusicForSeconds(kMusicMuteSeconds);
    }
    sound->PlaySound(sound->outOfMoves, true);
}

}  // namespace LevelLoss

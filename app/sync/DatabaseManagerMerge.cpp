// The merge of a downloaded profile, and what the running scene is told of it.

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/ProfileMerge.h"
#include "level/GameController.h"

namespace {

void TellScene(const ProfileMerge::Changes& changes) {
    const PersistenceObject* app = PersistenceObject::instance();
    if (app == nullptr) {
        return;
    }
    const std::string& scene = app->actualScene;
    if (scene == "CoreGame") {
        if (GameController* game = GameController::instance()) {
            game->AfterProfileMerge(changes.powerups, changes.levels);
        }
    } else if (scene == "Map") {
        // The map reloads itself for new levels, a new calendar, mission or monster, and
        // refreshes its mana counter otherwise, once it has its controller; the scene that
        // stands in for it until then shows none of these.
    } else if (scene == "ProfileViewer") {
        Fader* fader = Fader::instance();
        if (fader != nullptr && fader->FadedOut()) {
            fader->LoadScene("Map");
        }
    }
}

}  // namespace

void DatabaseManager::MergeProfile(
    const nlohmann::json& profileData, const nlohmann::json& levelsData, int32_t transactionsCoins,
    int32_t transactionsMana, const std::optional<std::array<int32_t, 5>>& transactionsPowerup) {
    const TransactionsQueue& queue = transactions;
    ProfileMerge::Device device;
    device.coins = int64_t{transactionsCoins} + queue.coins;
    device.mana = int64_t{transactionsMana} + queue.mana;
    const std::array<int32_t, 5> pendingPowerups{queue.powerup1, queue.powerup2, queue.powerup3,
                                                 queue.powerup4, queue.powerup5};
    for (size_t k = 0; k < device.powerups.size(); ++k) {
        device.powerups[k] =
            int64_t{pendingPowerups[k]} + (transactionsPowerup ? (*transactionsPowerup)[k] : 0);
    }
    device.removeAds = queue.removeAds > 0 || queue.removeAdsInRequest > 0;
    device.daylyRewardStateNewer = queue.daylyRewardState || queue.daylyRewardStateInRequest;
    device.missionStateNewer = queue.missionState || queue.missionStateInRequest;
    device.switchToAnotherProfile = switchToAnotherProfile;

    const ProfileMerge::Changes changes = ProfileMerge::Apply(profileData, levelsData, device);
    if (changes.Any()) {
        ProfileManager::instance().Save();
    }
    TellScene(changes);
}

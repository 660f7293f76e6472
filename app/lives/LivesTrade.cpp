/*
 * Changes coins and lives in the one profile ProfileManager holds, saving before anything is
 * reported. A video window pairs ListenForVideoLife with StopListeningForVideoLife, and between
 * the two a finished video leads to GiveVideoLife.
 */
#include "app/lives/LivesTrade.h"

#include "app/AdsManager.h"
#include "app/AnalyticsManager.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/ShopWindowLink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace LivesTrade {

bool CanAfford(int32_t price) {
    return ProfileManager::instance().profile.coins >= price;
}

// Does not check the coins, so callers ask CanAfford first: 100 coins at a price of 120 would
// become -20.
void BuyRefill(int32_t price) {
    ProfileManager& profiles = ProfileManager::instance();
    profiles.profile.coins -= price;
    profiles.profile.lives = kMaxLives;
    profiles.Save();
    // The change is reported, not the total: a price of 120 goes in as -120.
    DatabaseManager::instance().DeltaEvent(TQD::COINS, -price);
}

void ListenForVideoLife(const void* owner, bool& adInProgress, const std::string& placement) {
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr) {
        return;
    }
    // Drops the owner's earlier handlers, so listening twice does not give two lives for one
    // video.
    StopListeningForVideoLife(owner);
    // The flag is held by reference and must outlive the listening. The life depends on the
    // finished event coming before the closed one, which clears the flag.
    ads->OnRewardedVideoFinishedDelegate.Add(
        [&adInProgress, placement] {
            if (adInProgress) {
                GiveVideoLife(placement);
            }
        },
        owner);
    ads->OnRewardedVideoClosedDelegate.Add([&adInProgress] { adInProgress = false; }, owner);
}

void StopListeningForVideoLife(const void* owner) {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->OnRewardedVideoFinishedDelegate.RemoveAll(owner);
        ads->OnRewardedVideoClosedDelegate.RemoveAll(owner);
    }
}

void GiveVideoLife(const std::string& placement) {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    // Restarts the refill period even when the lives are already full.
    profile.loseLiveTimestamp = engine::Engine::Get().wallClock().Now();
    // A life may have come from the refill timer while the video ran: the video's life never
    // makes a sixth.
    if (profile.lives < kMaxLives) {
        ++profile.lives;
    }
    profiles.Save();
    AnalyticsManager::LogRewardedVideoWatched(placement);
    const AdsManager* ads = AdsManager::instance();
    AnalyticsManager::LogAdECPM(ads != nullptr ? ads->rewardedVideoECPM : 0.0, placement,
                                "RewardedVideo");
}

bool SendToShop(engine::GameObject* shopWindow, engine::GameObject* backWindow) {
    ShopWindowLink* shop =
        shopWindow != nullptr ? shopWindow->GetComponent<ShopWindowLink>() : nullptr;
    if (shop == nullptr) {
        return false;
    }
    // Set first, so the shop knows its way back as it opens.
    shop->SetBackWindow(backWindow);
    shop->Open();
    return true;
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

}  // namespace LivesTrade

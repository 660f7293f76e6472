/*
 * Drives the map's out-of-lives window while it is open. Update redraws the countdown and polls
 * the profile each frame, so a life from any source ends in ContinueClicked, the same path the
 * close button takes. A purchase or a trip to the shop closes the window directly. The closeing
 * flag makes Update and both click handlers return early.
 */
#include "app/lives/WindowOutOfLivesMap.h"

#include "app/AdsManager.h"
#include "app/AnalyticsManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/lives/LivesCountdown.h"
#include "app/lives/LivesTrade.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

void WindowOutOfLivesMap::Created() {
    if (timeTextScript.get() == nullptr) {
        if (engine::GameObject* object = timeText.get()) {
            timeTextScript = object->GetComponent<engine::ui::Text>();
        }
    }
}

void WindowOutOfLivesMap::OnEnable() {
    engine::ui::Window::OnEnable();
    // A reading of 0 or more now counts as changed, so the countdown is drawn afresh at each
    // opening.
    timeToNextLife = -1;
    if (engine::ui::Text* price = livesPriceText.get()) {
        price->SetText(std::to_string(priceForLives));
    }
}

void WindowOutOfLivesMap::Update() {
    if (closeing) {
        return;
    }
    UpdateTime();
    if (ProfileManager::instance().profile.lives > 0) {
        ContinueClicked();
    }
}

// Drawn again only when the second changes.
void WindowOutOfLivesMap::UpdateTime() {
    const Profile& profile = ProfileManager::instance().profile;
    if (profile.lives != 0) {
        return;
    }
    const int32_t seconds =
        LivesCountdown::SecondsSinceLifeLost(profile, engine().wallClock().Now());
    if (seconds == timeToNextLife) {
        return;
    }
    timeToNextLife = seconds;
    if (engine::ui::Text* text = timeTextScript.get()) {
        text->SetText(LivesCountdown::NextLifeText(seconds));
    }
}

void WindowOutOfLivesMap::GetLivesClicked() {
    if (closeing) {
        return;
    }
    if (!LivesTrade::CanAfford(priceForLives)) {
        // Without a shop the window stays: closing it would leave the player nowhere.
        if (LivesTrade::SendToShop(shopWindow.get(), &gameObject())) {
            Close();
            LivesTrade::PlayClick();
        }
        // This covers both shop outcomes, so a short balance never reaches BuyRefill.
        return;
    }
    LivesTrade::BuyRefill(priceForLives);
    Close();
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ResetInterstitialTimer();
    }
    const PersistenceObject* app = PersistenceObject::instance();
    AnalyticsManager::LogBought5Lives(app != nullptr ? app->levelNumber : 0, kScene);
    LivesTrade::PlayClick();
}

void WindowOutOfLivesMap::ContinueClicked() {
    if (closeing) {
        return;
    }
    AdsManager* ads = AdsManager::instance();
    // Lives are tested again because Update also comes here once a life has arrived, and then no
    // video is offered.
    if (ProfileManager::instance().profile.lives == 0 && ads != nullptr &&
        ads->IsRewardedVideoLoaded()) {
        if (engine::GameObject* window = getExtraLiveWindow.get()) {
            window->SetActive(true);
        }
    }
    Close();
    LivesTrade::PlayClick();
}

/*
 * Shows what a lost level leaves the player: lives or unlimited time, and the ways to retry or
 * leave. OnEnable copies the lives into `infinity` and `livesCount`, Refresh draws from those
 * copies, and Update compares them with the profile each frame and redraws on a difference. The
 * video reward takes several steps: the press starts the video, the ads manager's callbacks only
 * set flags, and Update pays once both flags allow it. The ads handlers are tied to this window
 * and must be removed whenever it closes, is switched off or is destroyed.
 */
#include "level/windows/WindowLevelFailed.h"

#include <algorithm>
#include <string>

#include "app/AdsManager.h"
#include "app/AnalyticsManager.h"
#include "app/Fader.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/lives/LivesCountdown.h"
#include "app/sync/DatabaseManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Text.h"
#include "level/ObjectRefs.h"
#include "meta/start/WindowStartLevelNewCG.h"

namespace {

// The extra-moves booster: the one the video pays for.
constexpr int kExtraMovesBooster = 0;

Profile& PlayerProfile() {
    return ProfileManager::instance().profile;
}

int ActiveLevel() {
    const PersistenceObject* app = PersistenceObject::instance();
    return app != nullptr ? app->levelNumber : 0;
}

int StarsOfActiveLevel() {
    const int level = ActiveLevel();
    // Level 0, which stands for no app object, and levels beyond the stats array count as no
    // stars.
    if (level <= 0 || static_cast<size_t>(level) >= Profile::kLevelStatsCount) {
        return 0;
    }
    return PlayerProfile().levelStats[static_cast<size_t>(level)].stars;
}

std::string LevelTitle(int level) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return (texts != nullptr ? texts->LocalizeString("Level") : std::string("Level")) + " " +
           std::to_string(level);
}

bool VideoReady() {
    AdsManager* ads = AdsManager::instance();
    return ads != nullptr && ads->IsRewardedVideoLoaded();
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

void Show(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        ObjectRefs::SetActive(object, shown);
    }
}

}  // namespace

void WindowLevelFailed::Created() {
    for (int i = 0; i < kHearts; ++i) {
        const auto at = static_cast<size_t>(i);
        if (engine::GameObject* heart = lives[at].get()) {
            livesAnimation[at] = heart->GetComponent<engine::Animation>();
        }
        if (engine::GameObject* text = livesTextGO[at].get()) {
            livesText[at] = text->GetComponent<engine::ui::Text>();
        }
    }
}

void WindowLevelFailed::OnEnable() {
    engine::ui::Window::OnEnable();
    rewardedVideoWatched = false;
    // A window opened again has started no video yet: whatever the last opening left behind
    // (a video that ended after the window had gone) must not keep this one refusing presses.
    adInProgress = false;
    ListenToAds();
    if (engine::ui::Text* title = levelText.get()) {
        title->SetText("<b>" + LevelTitle(ActiveLevel()) + "</b>");
    }
    const Profile& profile = PlayerProfile();
    // Both copies must be set before Refresh, which picks the view and the hearts from them alone.
    infinity = LivesCountdown::UnlimitedLives(profile, engine().wallClock().Now());
    livesCount = profile.lives;
    PrepareButtons();
    Refresh(false);
    // The countdown is there on the window's first frame rather than one frame later.
    if (infinity) {
        UpdateTimeInfinity();
    } else {
        UpdateTimeNormal();
    }
}

void WindowLevelFailed::OnDisable() {
    StopListeningToAds();
}

// The ads manager outlives the scene: it must not keep calling a window that has gone.
void WindowLevelFailed::OnDestroy() {
    StopListeningToAds();
}

void WindowLevelFailed::ListenToAds() {
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr) {
        return;
    }
    // Removing first keeps a single pair of handlers however often this is called; a doubled one
    // would report the same video twice.
    StopListeningToAds();
    ads->OnRewardedVideoFinishedDelegate.Add([this] { OnRewardedVideoFinished(); }, this);
    ads->OnRewardedVideoClosedDelegate.Add([this] { OnRewardedVideoClosed(); }, this);
}

void WindowLevelFailed::StopListeningToAds() {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->OnRewardedVideoFinishedDelegate.RemoveAll(this);
        ads->OnRewardedVideoClosedDelegate.RemoveAll(this);
    }
}

void WindowLevelFailed::PrepareButtons() {
    // All three must hold: a video is loaded, the mana does not cover the booster, and the level
    // has reached it. Otherwise the lone try-again button takes the place of the pair.
    const bool offer = VideoReady() &&
                       PlayerProfile().mana < Constans::boosterManaPrice[kExtraMovesBooster] &&
                       ActiveLevel() >= Constans::boosterAvailableOnLevel[kExtraMovesBooster];
    ObjectRefs::SetActive(tryAgainButtonAlone, !offer);
    ObjectRefs::SetActive(tryAgainButton, offer);
    ObjectRefs::SetActive(tryAgainButtonBooster, offer);
}

void WindowLevelFailed::Refresh(bool animate) {
    if (infinity) {
        Show(heartsView, false);
        Show(unlimitedView, true);
        return;
    }
    Show(heartsView, true);
    Show(unlimitedView, false);
    for (int i = 0; i < kHearts; ++i) {
        const auto at = static_cast<size_t>(i);
        engine::GameObject* heart = lives[at].get();
        if (heart == nullptr) {
            continue;
        }
        // With 3 lives, hearts 0 to 2 stay and 3 and 4 are hidden. A heart already showing is left
        // alone, so only those that were hidden get the clip.
        if (i > livesCount - 1) {
            heart->SetActive(false);
        } else if (!heart->activeSelf()) {
            heart->SetActive(true);
            if (engine::Animation* pop = livesAnimation[at].get()) {
                if (animate) {
                    pop->Play(kHeartClip);
                } else {
                    // A heart hidden halfway through its pop comes back whole.
                    pop->Sample(kHeartClip, 1.0f);
                }
            }
        }
    }
    // A profile read with fewer than no lives counts down beside the first slot.
    const int slot = std::max(livesCount, 0);
    // With 3 lives the countdown sits beside index 3, the first empty slot. With 5 there is no
    // such slot, activeText is empty and UpdateTimeNormal does nothing.
    activeText = slot < kHearts ? livesText[static_cast<size_t>(slot)].get() : nullptr;
    for (const auto& text : livesText) {
        if (engine::ui::Text* label = text.get()) {
            label->SetText(kIdleSlotText);
            label->gameObject().SetActive(false);
        }
    }
    if (engine::ui::Text* label = activeText.get()) {
        label->gameObject().SetActive(true);
    }
    // The texts were just reset to the idle mark, so the next UpdateTimeNormal has to write even
    // if the second has not changed.
    timeToNextLife = -1;
}

void WindowLevelFailed::UpdateTimeNormal() {
    engine::ui::Text* label = activeText.get();
    if (label == nullptr) {
        return;
    }
    const int seconds =
        LivesCountdown::SecondsSinceLifeLost(PlayerProfile(), engine().wallClock().Now());
    // Called every frame, but the label is rewritten only when the whole second changes.
    if (seconds == timeToNextLife) {
        return;
    }
    timeToNextLife = seconds;
    label->SetText(LivesCountdown::NextLifeText(seconds));
}

void WindowLevelFailed::UpdateTimeInfinity() {
    if (engine::ui::Text* label = infinityText.get()) {
        label->SetText(LivesCountdown::UnlimitedText(PlayerProfile(), engine().wallClock().Now()));
    }
}

void WindowLevelFailed::Update() {
    if (closeing) {
        return;
    }
    const Profile& profile = PlayerProfile();
    const engine::DateTime now = engine().wallClock().Now();
    if (infinity) {
        UpdateTimeInfinity();
        if (!LivesCountdown::UnlimitedLives(profile, now)) {
            // Switched before Refresh, which chooses the view by it. livesCount stays as it was;
            // if the lives changed meanwhile, the next frame's comparison finds out and redraws.
            infinity = false;
            Refresh(false);
            UpdateTimeNormal();
        }
    } else {
        UpdateTimeNormal();
        if (LivesCountdown::UnlimitedLives(profile, now)) {
            infinity = true;
            Refresh(false);
            UpdateTimeInfinity();
            // A reward that is due waits for the next frame.
            return;
        }
        if (profile.lives != livesCount) {
            // A refilled heart pops in and the countdown moves on to the next slot.
            livesCount = profile.lives;
            Refresh(true);
            UpdateTimeNormal();
        }
    }
    // Finishing sets one flag and closing clears the other, so the start window does not open
    // while the video is still running. A video closed before its end leaves rewardedVideoWatched
    // false and pays nothing.
    if (!adInProgress && rewardedVideoWatched) {
        TryAgainWithBoosterAction();
    }
}

bool WindowLevelFailed::HasLives() const {
    // The lives are read fresh from the profile, while `infinity` is as the last Update left it.
    return PlayerProfile().lives > 0 || infinity;
}

void WindowLevelFailed::TryAgainClicked() {
    if (adInProgress || closeing) {
        return;
    }
    if (HasLives()) {
        OpenStartWindow(false);
    } else {
        OpenGetLivesWindow();
    }
    Close();
    PlayClick();
}

void WindowLevelFailed::TryAgainBoosterClicked() {
    if (adInProgress || closeing) {
        return;
    }
    if (!HasLives()) {
        OpenGetLivesWindow();
        // Only this branch closes the window. With a video it has to stay open, since its own
        // Update pays the reward.
        Close();
    } else if (AdsManager* ads = AdsManager::instance(); ads != nullptr && VideoReady()) {
        // Set before the video starts, because OnRewardedVideoFinished ignores events that arrive
        // while this is false.
        adInProgress = true;
        ads->ShowRewardedVideo(kPlacement);
        ads->ResetInterstitialTimer();
    }
    PlayClick();
}

void WindowLevelFailed::CloseClicked() {
    if (adInProgress || closeing) {
        return;
    }
    // Leaving for the map does not go through Close, so the handlers are removed here.
    StopListeningToAds();
    PlayClick();
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene(kMapScene);
    }
}

void WindowLevelFailed::OnRewardedVideoFinished() {
    // Only the video this window started pays: another window's video that ends while this
    // one is open is that window's business.
    if (!adInProgress) {
        return;
    }
    AnalyticsManager::LogRewardedVideoWatched(kPlacement);
    const AdsManager* ads = AdsManager::instance();
    AnalyticsManager::LogAdECPM(ads != nullptr ? ads->rewardedVideoECPM : 0.0, kPlacement,
                                "RewardedVideo");
    rewardedVideoWatched = true;
}

void WindowLevelFailed::OnRewardedVideoClosed() {
    adInProgress = false;
}

void WindowLevelFailed::TryAgainWithBoosterAction() {
    // Cleared first, so that a later Update cannot pay for the same video again.
    rewardedVideoWatched = false;
    const int price = Constans::boosterManaPrice[kExtraMovesBooster];
    ProfileManager& profiles = ProfileManager::instance();
    // The whole price is added, not just what is lacking: at a price of 100, a player with 30 mana
    // would get 130, and keep the 30 after paying for the booster.
    profiles.profile.mana += price;
    profiles.Save();
    DatabaseManager::instance().DeltaEvent(TQD::MANA, price);
    // Opened after the mana is added, because the start window is prepared with the current
    // amount.
    OpenStartWindow(true);
    Close();
}

void WindowLevelFailed::OpenStartWindow(bool withBooster) {
    engine::GameObject* object = startLevelWindow.get();
    auto* start = object != nullptr ? object->GetComponent<WindowStartLevelNewCG>() : nullptr;
    if (start == nullptr) {
        return;
    }
    // The order matters: the window is filled, then the booster is picked, and only then is it
    // switched on, so it appears with the choice already made.
    start->Prepare(StarsOfActiveLevel(), PlayerProfile().mana);
    if (withBooster) {
        start->SelectBooster(kExtraMovesBooster);
    }
    object->SetActive(true);
}

void WindowLevelFailed::OpenGetLivesWindow() {
    ObjectRefs::SetActive(getLivesWindow, true);
}

void WindowLevelFailed::Close() {
    // Dropped before the closing clip starts, so no ad event reaches a window that is fading out.
    StopListeningToAds();
    engine::ui::Window::Close();
}

/*
 * Keeps the lives counter in step with the profile by comparing the two each frame. livesCount and
 * infinity hold what is on screen; when the profile differs, Update takes the new value and
 * Refresh redraws, while the ticking timer text is written by Update and UpdateTime.
 */
#include "app/lives/LivesPanel.h"

#include <string>

#include "app/AnalyticsManager.h"
#include "app/ProfileManager.h"
#include "app/lives/LivesCountdown.h"
#include "app/lives/LivesTrade.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

}  // namespace

void LivesPanel::Start() {
    const Profile& profile = ProfileManager::instance().profile;
    livesCount = profile.lives;
    infinity = LivesCountdown::UnlimitedLives(profile, engine().wallClock().Now());
    Refresh();
}

void LivesPanel::Refresh() {
    engine::ui::Text* counterText = counter.get();
    if (infinity) {
        if (counterText != nullptr) {
            counterText->gameObject().SetActive(false);
        }
        Show(plusImage, false);
        Show(infinityImage, true);
        return;
    }
    if (counterText != nullptr) {
        counterText->gameObject().SetActive(true);
        counterText->SetText(std::to_string(livesCount));
    }
    Show(infinityImage, false);
    // UpdateTime leaves a full row alone, so "FULL" has to be written here.
    if (livesCount >= LivesTrade::kMaxLives) {
        if (engine::ui::Text* text = timer.get()) {
            text->SetText(LivesCountdown::kFull);
        }
    }
    Show(plusImage, livesCount <= 0);
    // Elapsed times from 0 up differ from -1, so the next UpdateTime writes the timer even within
    // the same second; otherwise an old text could stay on it.
    timeToNextLife = -1;
}

void LivesPanel::Update() {
    const Profile& profile = ProfileManager::instance().profile;
    const engine::DateTime now = engine().wallClock().Now();
    if (infinity) {
        if (engine::ui::Text* text = timer.get()) {
            text->SetText(LivesCountdown::UnlimitedText(profile, now));
        }
        // On the last frame the timer has just been set to "00:00:00"; Refresh brings the lives
        // back, and the countdown or a changed count follows on the next frame.
        if (!LivesCountdown::UnlimitedLives(profile, now)) {
            infinity = false;
            Refresh();
        }
        return;
    }
    UpdateTime();
    if (LivesCountdown::UnlimitedLives(profile, now)) {
        infinity = true;
        Refresh();
    } else if (profile.lives != livesCount) {
        livesCount = profile.lives;
        Refresh();
    }
}

// Drawn again only when the second changes, and only while a life is refilling.
void LivesPanel::UpdateTime() {
    if (livesCount >= LivesTrade::kMaxLives) {
        return;
    }
    const int32_t seconds = LivesCountdown::SecondsSinceLifeLost(ProfileManager::instance().profile,
                                                                 engine().wallClock().Now());
    if (seconds == timeToNextLife) {
        return;
    }
    timeToNextLife = seconds;
    if (engine::ui::Text* text = timer.get()) {
        text->SetText(LivesCountdown::NextLifeText(seconds));
    }
}

void LivesPanel::AddClicked() {
    // Goes by the count on screen, not the profile's; an ignored tap makes no click and is not
    // logged.
    if (livesCount > 0) {
        return;
    }
    Show(outOflivesWindow, true);
    LivesTrade::PlayClick();
    AnalyticsManager::LogMapAddLivesTapped();
}

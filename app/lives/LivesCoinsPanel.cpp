/*
 * Keeps the strip's texts in step with the player's profile by comparing it each frame with the
 * values last shown, and rewrites a text only when they differ. Switching the object on lays it
 * out and starts the slide in; Close only starts the slide out and sets closeing, and Update
 * switches the object off once that clip has ended.
 */
#include "app/lives/LivesCoinsPanel.h"

#include "app/ProfileManager.h"
#include "app/lives/LivesCountdown.h"
#include "app/lives/LivesTrade.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void LivesCoinsPanel::OnEnable() {
    Layout();
    // Still set from the last Close; left so, the next Update would treat the strip as closing and
    // switch it off again once the clip ended.
    closeing = false;
    ShowLives(LivesCountdown::UnlimitedLives(ProfileManager::instance().profile,
                                             engine().wallClock().Now()));
    if (engine::Animation* animation = myAnimation.get()) {
        animation->Play(kShowClip);
    }
}

void LivesCoinsPanel::Close() {
    if (closeing || !gameObject().activeInHierarchy()) {
        return;
    }
    closeing = true;
    // With no animation the strip still closes: the next Update finds nothing playing and switches
    // it off.
    if (engine::Animation* animation = myAnimation.get()) {
        animation->Play(kHideClip);
    }
}

// Portrait and landscape lay out the strip differently; a resize that keeps the mode keeps
// the layout.
void LivesCoinsPanel::Layout() {
    const engine::Screen& screen = engine().screen();
    lastScreenSize = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    // A square screen counts as landscape. At 1080 by 1920 the strip takes the portrait anchor,
    // about the top 6% of its parent; at 1920 by 1080 it takes the top 9%.
    lastGuiMode =
        screen.width() >= screen.height() ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        const float bottom =
            lastGuiMode == GUI_MODE::PORTRAIT ? kPortraitAnchorY : kLandscapeAnchorY;
        rect->SetAnchorMin({rect->anchorMin().x, bottom});
    }
}

void LivesCoinsPanel::Update() {
    const engine::Screen& screen = engine().screen();
    const engine::Vector2 size{static_cast<float>(screen.width()),
                               static_cast<float>(screen.height())};
    const GUI_MODE mode =
        screen.width() >= screen.height() ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    if (size != lastScreenSize && mode != lastGuiMode) {
        Layout();
    }

    // A closing strip stops here, so its numbers stay as they were while it slides out.
    if (closeing) {
        const engine::Animation* animation = myAnimation.get();
        if (animation == nullptr || !animation->isPlaying()) {
            gameObject().SetActive(false);
        }
        return;
    }

    const Profile& profile = ProfileManager::instance().profile;
    const bool unlimited = LivesCountdown::UnlimitedLives(profile, engine().wallClock().Now());
    // This comes before the lives check below, so that when unlimited lives end the count is
    // written in the same pass.
    if (unlimited != infinityLives) {
        ShowLives(unlimited);
    }
    if (!infinityLives && profile.lives != lives) {
        lives = profile.lives;
        if (engine::ui::Text* text = livesText.get()) {
            text->SetText(std::to_string(lives) + "/" + std::to_string(LivesTrade::kMaxLives));
        }
    }
    if (profile.coins != coins) {
        coins = profile.coins;
        if (engine::ui::Text* text = coinsText.get()) {
            text->SetText(std::to_string(coins));
        }
    }
}

// Unlimited lives show the infinity sign with an empty lives text; when they end the count
// comes back on the same frame.
void LivesCoinsPanel::ShowLives(bool unlimited) {
    infinityLives = unlimited;
    if (engine::GameObject* image = infinityImage.get()) {
        image->SetActive(unlimited);
    }
    if (unlimited) {
        // No real count equals -1, so the count is written again when unlimited lives end, even if
        // it is the same as before they began.
        lives = -1;
        if (engine::ui::Text* text = livesText.get()) {
            text->SetText("");
        }
    }
}

/*
 * Runs a start-level window: fills in the level's number, score, objectives and stars, handles
 * Play and Close, and slides a leaderboard strip in and out. Prepare copies the data into the
 * widgets, while OnEnable resets the strips for each opening. From then on Update drives the
 * slide, moving per towards the target dPer, and PlaceStrips turns per into anchors. SetGuiMode
 * picks which of the two strips is active from the screen's orientation.
 */
#include "meta/start/WindowStartLevel.h"

#include <cmath>
#include <numbers>

#include "app/AnalyticsManager.h"
#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sounds.h"
#include "engine/ui/Text.h"
#include "level/ObjectRefs.h"
#include "meta/start/ObjectiveUI.h"
#include "meta/start/WindowStartLevelBase.h"

void WindowStartLevel::Prepare(int stars) {
    const PersistenceObject* app = PersistenceObject::instance();
    levelNumber = app != nullptr ? app->levelNumber : 0;
    // Level 0 or below, or one past the table, gets empty stats. The sign is tested before the
    // cast because a negative number would turn into a huge index.
    const LevelStats stats =
        levelNumber > 0 && static_cast<size_t>(levelNumber) < Profile::kLevelStatsCount
            ? ProfileManager::instance().profile.levelStats[static_cast<size_t>(levelNumber)]
            : LevelStats{};
    bestScore = stats.bestScore;
    passed = stats.passed;
    // This window's words were never translated.
    if (engine::ui::Text* text = header.get()) {
        text->SetText("<b>Level " + std::to_string(levelNumber) + "</b>");
    }
    if (engine::ui::Text* text = bestScoreLabel.get()) {
        // Switched both ways, because the window may be prepared again for a level not yet passed
        // after one that was.
        text->gameObject().SetActive(passed);
        if (passed) {
            text->SetText("Best Score: " + std::to_string(bestScore));
        }
    }
    // It knows no monster pictures: a monster objective shows its icon with an empty picture.
    if (app != nullptr && app->level) {
        ObjectiveUI::PrepareSlots(objectives, *app->level, std::string());
    }
    PrepareStars(stars);
}

// Stars light from the first slot on: with 2, slots 0 and 1 are on and slot 2 is off. Zero turns
// them all off.
void WindowStartLevel::PrepareStars(int stars) {
    for (size_t i = 0; i < fullStars.size(); ++i) {
        ObjectRefs::SetActive(fullStars[i], static_cast<int>(i) < stars);
    }
}

void WindowStartLevel::PlayClicked() {
    // Once the window is closing, a late tap must not start the level.
    if (closeing) {
        return;
    }
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene(GameScenes::kCoreGame);
    }
    engine::ui::Sounds::PlayButtonClick();
    AnalyticsManager::LogMapPlayTapped();
}

void WindowStartLevel::CloseClicked() {
    if (closeing) {
        return;
    }
    Close();
    // Sends the strip back out: Update sees per differ from dPer and slides it towards 0. The
    // closeing test there keeps it from being called in again.
    dPer = 0.0f;
    engine::ui::Sounds::PlayButtonClick();
    AnalyticsManager::LogMapStartLevelWindowCloseTapped();
}

void WindowStartLevel::OnEnable() {
    per = 0.0f;
    dPer = 0.0f;
    leaderboardLoaded = false;
    // Needs per already at 0, so that the strips start outside the screen instead of where the
    // last opening left them.
    PlaceStrips();
    SetGuiMode();
    // Each opening starts with empty strips, out of view.
    for (const auto& content : {leaderboardContentPortrait, leaderboardContentLandscape}) {
        if (engine::ui::RectTransform* rect = content.get()) {
            for (engine::Transform* card : rect->transform().children()) {
                engine().Destroy(&card->gameObject());
            }
        }
    }
    engine::ui::Window::OnEnable();
}

void WindowStartLevel::Update() {
    const engine::Vector2 screen{static_cast<float>(engine().screen().width()),
                                 static_cast<float>(engine().screen().height())};
    const GUI_MODE mode = screen.x >= screen.y ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    // A resize that keeps the orientation changes nothing here, since the anchors are fractions
    // and follow the screen by themselves.
    if ((screen.x != lastScreenSize.x || screen.y != lastScreenSize.y) && mode != lastGuiMode) {
        SetGuiMode();
    }
    const engine::Animation* opening = panelAnimation.get();
    // The strip is called in only from rest, with its data loaded and the opening animation more
    // than half played, so it doesn't compete with the panel's entrance.
    if (leaderboardLoaded && per == 0.0f && dPer == 0.0f && !closeing && opening != nullptr &&
        opening->clip() == kOpenClip && opening->normalizedTime() > 0.5f) {
        dPer = 1.0f;
    }
    if (per != dPer) {
        per = Library::UpdatePer(
            per, dPer,
            Library::TimeToPerStep(WindowStartLevelBase::kStripSlideMilliseconds, 60.0f));
        PlaceStrips();
    }
}

void WindowStartLevel::SetGuiMode() {
    const float width = static_cast<float>(engine().screen().width());
    const float height = static_cast<float>(engine().screen().height());
    lastScreenSize = {width, height};
    // A square screen counts as landscape, the same test as in Update; the two must agree or the
    // mode would be set again needlessly.
    lastGuiMode = width >= height ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    const bool landscape = lastGuiMode == GUI_MODE::LANDSCAPE_NARROW;
    if (engine::ui::RectTransform* rect = area.get()) {
        // The wider margin of 0.15 is on the strip's side, left in landscape and bottom in
        // portrait, and equals the strip's full extent.
        rect->SetAnchorMin(landscape ? engine::Vector2{0.15f, 0.1f} : engine::Vector2{0.1f, 0.15f});
    }
    if (engine::ui::RectTransform* strip = leaderboardPortrait.get()) {
        strip->gameObject().SetActive(!landscape);
    }
    if (engine::ui::RectTransform* strip = leaderboardLandscape.get()) {
        strip->gameObject().SetActive(landscape);
    }
}

void WindowStartLevel::PlaceStrips() {
    // The sine makes the slide start fast and settle gently. At per 0.5, a is about 0.71, so the
    // portrait strip spans about -0.04 to 0.11 of the height; at 0 it spans -0.15 to 0, just out
    // of view, and at 1 it spans 0 to 0.15.
    const float a = std::sin(per * std::numbers::pi_v<float> / 2.0f);
    if (engine::ui::RectTransform* strip = leaderboardPortrait.get()) {
        strip->SetAnchors({strip->anchorMin().x, -0.15f * (1.0f - a)},
                          {strip->anchorMax().x, 0.15f * a});
    }
    if (engine::ui::RectTransform* strip = leaderboardLandscape.get()) {
        // The same slide along x; the far edge comes to 0.15 * a, so the strip keeps its width of
        // 0.15 throughout.
        strip->SetAnchors({-0.15f * (1.0f - a), strip->anchorMin().y},
                          {0.15f - 0.15f * (1.0f - a), strip->anchorMax().y});
    }
}

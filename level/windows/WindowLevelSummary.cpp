/*
 * Fills the won-level window and then runs it frame by frame. Prepare stores the result, resets
 * the star sequence and sets the texts, badges, mission widget and layout; OnEnable starts the
 * opening clip. From then on Update works as a small state machine over mustStartStarAnimation,
 * starAnimationInProgress and checkMission: it waits for the clip, reveals the stars from starMin
 * up to starMax, then reports to the missions. ContinueClicked reads the same flags, so it does
 * nothing until that sequence has run out.
 */
#include "level/windows/WindowLevelSummary.h"

#include "app/Fader.h"
#include "app/LocalizationManager.h"
#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/display/StarMissionTrail.h"
#include "level/windows/LevelSummaryLayout.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/missions/MissionRewardsPopup.h"

namespace {

// Without a localization manager the key itself is shown, so the labels stay readable.
std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

void ShowText(const engine::Ref<engine::ui::Text>& text, bool shown) {
    if (engine::ui::Text* target = text.get()) {
        target->gameObject().SetActive(shown);
    }
}

}  // namespace

void WindowLevelSummary::Created() {
    ResolveAnimations();
}

// Runs from both Created and Prepare, so the clips are found whichever comes first; references
// already set are kept, so a second call only fills the gaps.
void WindowLevelSummary::ResolveAnimations() {
    if (!selfAnimation) {
        engine::GameObject* animated = goWithAnimation ? goWithAnimation.get() : &gameObject();
        selfAnimation = animated->GetComponent<engine::Animation>();
    }
    for (size_t i = 0; i < star.size(); ++i) {
        if (!starAnimation[i] && star[i]) {
            starAnimation[i] = star[i]->GetComponent<engine::Animation>();
        }
    }
}

// The base OnEnable is not called, so the closeing flag and the opening clip are handled here.
void WindowLevelSummary::OnEnable() {
    // The summary has its own sound as it falls in, in place of every window's.
    closeing = false;
    if (engine::Animation* animation =
            selfAnimation ? selfAnimation.get() : GetComponent<engine::Animation>()) {
        animation->Play(selfAnimationState);
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->levelSummaryWindow, false);
    }
}

void WindowLevelSummary::Prepare(int level, bool pass, int oldStars, int starsNew, int score,
                                 int best, int storedStars, int oldBestScore) {
    result_ = {level, pass, oldStars, starsNew, score, best, storedStars, oldBestScore};
    ResolveAnimations();
    leaving_ = false;
    starMin = 1;
    starMax = starsNew;
    levelNumber = level;
    starsOld = oldStars;
    firstPass = pass;
    starAnimationInProgress = false;
    // With no stars won the sequence never starts: StarsRunning() is false at once and Update goes
    // straight from the opening clip to the mission report.
    mustStartStarAnimation = starsNew > 0;
    starTimer = 0.0f;

    // The big stars all start hidden, since StartNextStar shows them one by one; the small ones
    // are set at once, so storedStars 2 shows indices 0 and 1.
    for (size_t i = 0; i < star.size(); ++i) {
        Show(star[i], false);
        Show(bestStars[i], static_cast<int>(i) < storedStars);
    }
    SetText(headerText.get(), Localized("Level") + " " + std::to_string(level));
    SetText(points.get(), std::to_string(score));
    SetText(bestScore.get(), Localized("Best Score") + ": " + std::to_string(best));
    SetText(lastBestScore.get(), Localized("Old Score") + ": " + std::to_string(oldBestScore));
    ShowRecord(score, best, oldBestScore);
    // PrepareMission reads levelNumber, set above, and sets isMission, which SetGuiMode passes to
    // the layout, so these two calls must keep this order.
    PrepareMission();
    SetGuiMode();
}

// Below the best: the best with its stars. Level with it or above, the record badge with the
// best it beat, or for the level's first score the big badge alone.
void WindowLevelSummary::ShowRecord(int score, int best, int oldBestScore) {
    // The best already includes this play, so a new record shows up as equality: 5000 points with
    // best 5000 and old best 4200 give the small badge and the old score, the same with old best 0
    // gives the big badge, and 3000 points against 5000 give the best score with its stars.
    const bool record = score >= best;
    const bool beaten = record && oldBestScore != 0;
    Show(bestStarsContainer, !record);
    ShowText(bestScore, !record);
    Show(newHighscore, beaten);
    ShowText(lastBestScore, beaten);
    // A window opened once per level would have it as built here; one filled again must not
    // keep the big badge of an earlier first score over the best score.
    Show(newHighscoreBig, record && !beaten);
}

void WindowLevelSummary::PrepareMission() {
    // The widget itself, or the card that holds it.
    missionIndicatorScript = missionIndicator
                                 ? missionIndicator->GetComponentInChildren<MissionIndicator>(true)
                                 : nullptr;
    const GameController* game = GameController::instance();
    isMission = game != nullptr && game->isMissionActive;
    checkMission = isMission;
    Show(missionIndicator, isMission);
    MissionIndicator* indicator = missionIndicatorScript.get();
    // isMission and checkMission stay set when only the widget is missing, so the win is still
    // reported later.
    if (!isMission || indicator == nullptr) {
        return;
    }
    // The level's rewards popup stands over every window, so it is made after this one.
    if (!indicator->missionRewardsPopup && game->missionRewardsPopup) {
        indicator->missionRewardsPopup =
            game->missionRewardsPopup->GetComponent<MissionRewardsPopup>();
    }
    indicator->Prepare(levelNumber);
}

bool WindowLevelSummary::ScreenIsLandscape() const {
    // A square screen counts as landscape.
    return engine().screen().width() >= engine().screen().height();
}

void WindowLevelSummary::SetGuiMode() {
    lastScreenSize = {static_cast<float>(engine().screen().width()),
                      static_cast<float>(engine().screen().height())};
    const bool landscape = ScreenIsLandscape();
    lastGuiMode = landscape ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    if (engine::ui::RectTransform* rect = area.get()) {
        rect->SetAnchorMin(landscape ? kAreaAnchorLandscape : kAreaAnchorPortrait);
    }
    if (LevelSummaryLayout* parts = layout.get()) {
        parts->Apply(landscape, isMission);
    }
}

void WindowLevelSummary::Update() {
    const engine::Vector2 screen{static_cast<float>(engine().screen().width()),
                                 static_cast<float>(engine().screen().height())};
    // The size is remembered only in SetGuiMode, so after a resize that keeps the orientation the
    // first test stays true on later frames and the second one stops the work; the layout is
    // redone only on a turn between wide and upright.
    if (screen != lastScreenSize &&
        ScreenIsLandscape() != (lastGuiMode == GUI_MODE::LANDSCAPE_NARROW)) {
        SetGuiMode();
    }
    if (const engine::Animation* opening = selfAnimation.get();
        opening != nullptr && opening->isPlaying()) {
        return;
    }
    if (mustStartStarAnimation) {
        StartNextStar();
    }
    if (starAnimationInProgress) {
        starTimer =
            Library::UpdatePer(starTimer, 1.0f, Library::TimeToPerStep(kStarIntervalMs, 60.0f));
        // With starMax 2, the end of star 1 moves starMin to 2 and makes another star due; the end
        // of star 2 moves it to 3, no flag is set, and this same frame goes on to the mission
        // report.
        if (starTimer >= 1.0f) {
            starAnimationInProgress = false;
            ++starMin;
            if (starMax >= starMin) {
                // The next star on the next frame, 600 ms after this one.
                mustStartStarAnimation = true;
                return;
            }
        }
    }
    if (StarsRunning()) {
        return;
    }
    if (checkMission) {
        ReportMission();
    }
}

void WindowLevelSummary::StartNextStar() {
    mustStartStarAnimation = false;
    starAnimationInProgress = true;
    starTimer = 0.0f;
    const int index = starMin - 1;
    // The progress flag is already set, so an index without a star still runs its interval and the
    // sequence moves on instead of stalling.
    if (index < 0 || index >= static_cast<int>(star.size())) {
        return;
    }
    const size_t i = static_cast<size_t>(index);
    Show(star[i], true);
    if (engine::Animation* appear = starAnimation[i].get()) {
        appear->Play();
    }
    if (SoundManager* sound = SoundManager::instance()) {
        const std::array<const engine::AudioClipHandle*, 3> clips = {
            &sound->levelSummaryStar1, &sound->levelSummaryStar2, &sound->levelSummaryStar3};
        sound->PlaySound(*clips[i], true);
    }
    // With starsOld 1 and three stars won, star 1 sends nothing, and stars 2 and 3 each send a
    // copy.
    if (isMission &&
        MissionsManager::MissionType() == static_cast<int>(MISSION_TYPE::COLLECT_STARS) &&
        starsOld < starMin) {
        SendStarToMission(index);
    }
}

// A star the level did not have before counts for the mission: a copy of it flies there.
void WindowLevelSummary::SendStarToMission(int index) {
    engine::GameObject* shown = star[static_cast<size_t>(index)].get();
    auto* source = shown != nullptr ? shown->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (source == nullptr || starMissionTrailTemplate.empty()) {
        return;
    }
    engine::GameObject* made = engine().Instantiate(starMissionTrailTemplate, &transform());
    if (auto* trail = made != nullptr ? made->GetComponent<StarMissionTrail>() : nullptr) {
        trail->Prepare(source, missionIndicatorTargetAnchor.get());
    }
}

void WindowLevelSummary::ReportMission() {
    // Cleared first, so Update reports once per Prepare; clearing it also lets ContinueClicked
    // through.
    checkMission = false;
    const GameController* game = GameController::instance();
    // Without a controller the win is still reported, with zeros for the chips, specials and
    // rainbows.
    std::array<int32_t, 6> destroyed{};
    int specials = 0;
    int rainbows = 0;
    if (game != nullptr) {
        for (size_t i = 0; i < destroyed.size(); ++i) {
            destroyed[i] = game->stats_destroyedChips[i];
        }
        specials = game->stats_firedSuperAnimals;
        rainbows = game->stats_firedRainbows;
    }
    if (MissionsManager::ProcessPassedLevel(levelNumber, firstPass, starMax, starsOld, destroyed,
                                            specials, rainbows)) {
        if (MissionIndicator* indicator = missionIndicatorScript.get()) {
            indicator->UpdateActValue();
        }
    }
}

void WindowLevelSummary::ContinueClicked() {
    // The mission hears of the win before the level goes, whatever the player taps.
    if (leaving_ || StarsRunning() || checkMission) {
        return;
    }
    const MissionIndicator* indicator = missionIndicatorScript.get();
    // leaving_ is not set yet, so a tap swallowed here leaves the button working for a later one.
    if (isMission && indicator != nullptr && indicator->Animate()) {
        return;
    }
    // Set before the scene is asked for, so a second tap cannot click or load again.
    leaving_ = true;
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene(kMapScene);
    }
}

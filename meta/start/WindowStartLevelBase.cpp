/*
 * Fills the start-level window, keeps a local mana preview in step with the booster picks and
 * moves the window's parts frame by frame. Prepare comes before any click, because it sets the
 * level number and the balance that the booster, difficulty, guide and mission steps read. A click
 * on a booster goes through BoosterClicked, which picks, unpicks or opens the mana window, and
 * each change of the preview redraws all the prices. Separately, OnEnable resets the strip's slide
 * and starts the pulse, then Update moves per toward dPer and PlaceStrips turns per into anchors.
 */
#include "meta/start/WindowStartLevelBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/ui/WindowOpening.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sounds.h"
#include "engine/ui/Text.h"
#include "level/LevelDefinition.h"
#include "level/LevelManager.h"
#include "level/ObjectRefs.h"
#include "level/tutorial/GuidePictures.h"
#include "meta/MissionsManager.h"
#include "meta/mana/WindowBuyManaBase.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/start/ObjectiveUI.h"

namespace {

// Without a localization manager the key itself is returned, so a label still gets readable text.
std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

void SetShown(const engine::Ref<engine::ui::Text>& text, bool shown) {
    if (engine::ui::Text* label = text.get()) {
        label->gameObject().SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* label = text.get()) {
        label->SetText(std::move(value));
    }
}

// Does no range check of its own, so i must already be a valid booster index. The loops here keep
// to kBoosters, and the methods that take an index from outside test it with IsBooster first.
int Price(int i) {
    return Constans::boosterManaPrice[static_cast<size_t>(i)];
}

bool IsBooster(int i) {
    return i >= 0 && i < WindowStartLevelBase::kBoosters;
}

}  // namespace

// --- Prepare ---------------------------------------------------------------------------------

void WindowStartLevelBase::Prepare(int stars, int playerMana) {
    const PersistenceObject* app = PersistenceObject::instance();
    levelNumber = app != nullptr ? app->levelNumber : 0;
    const Profile& profile = ProfileManager::instance().profile;
    // Level numbers index the table directly, so level 5 reads entry 5. Zero, negative numbers and
    // numbers past the end get default stats instead of a read outside the array.
    const LevelStats stats =
        levelNumber > 0 && static_cast<size_t>(levelNumber) < Profile::kLevelStatsCount
            ? profile.levelStats[static_cast<size_t>(levelNumber)]
            : LevelStats{};
    bestScore = stats.bestScore;
    passed = stats.passed;
    SetText(header, "<b>" + Localized("Level") + " " + std::to_string(levelNumber) + "</b>");
    SetShown(bestScoreLabel, passed);
    if (passed) {
        SetText(bestScoreLabel, Localized("Best Score") + ": " + std::to_string(bestScore));
    }
    if (app != nullptr && app->level) {
        PrepareObjectives(*app->level);
    }
    PrepareStars(stars);
    // The balance must be set before PrepareBoosters runs, since the hints and the greyed prices
    // there are decided by comparing mana with each price.
    PrepareMana(playerMana);
    PrepareBoosters();
    PrepareDifficulty();
    PrepareGuide();
    PrepareMission();
}

void WindowStartLevelBase::PrepareObjectives(const LevelDefinition& level) {
    ObjectiveUI::PrepareSlots(objectives, level, MonsterPicture(level));
}

void WindowStartLevelBase::PrepareStars(int stars) {
    for (size_t i = 0; i < fullStars.size(); ++i) {
        // With 2 stars, indices 0 and 1 are switched on and index 2 off. Zero or less lights none,
        // and a number above the array's size lights them all.
        ObjectRefs::SetActive(fullStars[i], static_cast<int>(i) < stars);
    }
}

void WindowStartLevelBase::PrepareMana(int value) {
    mana = value;
    UpdateManaText();
}

void WindowStartLevelBase::UpdateManaText() {
    SetText(manaLabel, std::to_string(mana));
}

void WindowStartLevelBase::PrepareBoosters() {
    for (int i = 0; i < kBoosters; ++i) {
        const auto at = static_cast<size_t>(i);
        BoosterView& view = boosters[at];
        // Dropping a pick here gives no mana back, unlike DeselectBooster. The balance must
        // therefore be set afresh before this method is called again, or the old picks' prices
        // stay deducted.
        boosterSelected[at] = false;
        const int unlock = Constans::boosterAvailableOnLevel[at];
        // The unlock level itself counts as open: with an unlock level of 8, level 7 is locked and
        // level 8 is not.
        boosterLocked[at] = levelNumber < unlock;
        // Both counters go on for an open booster only for the moment; UpdateBoostersCounters
        // below leaves one of them showing. For a locked booster both stay off, because that
        // method skips it.
        ObjectRefs::SetActive(view.priceCounter, !boosterLocked[at]);
        ObjectRefs::SetActive(view.priceCounterGreyed, !boosterLocked[at]);
        ObjectRefs::SetActive(view.button, !boosterLocked[at]);
        ObjectRefs::SetActive(view.lock, boosterLocked[at]);
        // Pointed out on the very level it arrives, when the player can afford it there.
        ShowBoosterHint(i, levelNumber == unlock && mana >= Price(i));
        SetText(view.priceLabel, std::to_string(Price(i)));
        SetText(view.priceLabelGreyed, std::to_string(Price(i)));
    }
    UpdateBoostersCounters();
}

void WindowStartLevelBase::UpdateBoostersCounters() {
    for (int i = 0; i < kBoosters; ++i) {
        const auto at = static_cast<size_t>(i);
        if (boosterLocked[at]) {
            continue;
        }
        BoosterView& view = boosters[at];
        // The pick is tested before the balance because its price has already left mana. With 10
        // mana and a price of 10, picking leaves 0, and testing the balance first would grey out
        // the very booster just picked.
        if (boosterSelected[at]) {
            ObjectRefs::SetActive(view.priceCounter, true);
            ObjectRefs::SetActive(view.priceCounterGreyed, false);
            ObjectRefs::SetActive(view.tick, true);
            SetShown(view.priceLabel, false);
        } else if (mana >= Price(i)) {
            ObjectRefs::SetActive(view.priceCounter, true);
            ObjectRefs::SetActive(view.priceCounterGreyed, false);
            ObjectRefs::SetActive(view.tick, false);
            SetShown(view.priceLabel, true);
        } else {
            ObjectRefs::SetActive(view.priceCounter, false);
            ObjectRefs::SetActive(view.priceCounterGreyed, true);
        }
    }
}

void WindowStartLevelBase::PrepareDifficulty() {
    const bool hard = LevelManager::IsHardLevel(levelNumber);
    ObjectRefs::SetActive(difficultyBarRed, hard);
    ObjectRefs::SetActive(hardCaption, hard);
    ObjectRefs::SetActive(difficultyBarBlue, !hard);
    ObjectRefs::SetActive(easyCaption, !hard);
}

void WindowStartLevelBase::PrepareGuide() {
    for (const auto& guide : guides) {
        ObjectRefs::SetActive(guide, false);
    }
    // A level past the table's end has no guide, and the window shows none.
    if (const std::optional<AVATAR_TYPE> guide = GuidePictures::ForLevel(levelNumber)) {
        // The enum's values count from 1 here, so value 1 shows guides[0]. A value of 0 gives -1,
        // which the range test turns away, leaving all guides hidden.
        const int index = static_cast<int>(*guide) - 1;
        if (index >= 0 && index < kGuides) {
            ObjectRefs::SetActive(guides[static_cast<size_t>(index)], true);
        }
    }
}

void WindowStartLevelBase::PrepareMission() {
    const bool running = MissionsManager::IsMissionActive();
    if (engine::ui::RectTransform* inner = innerContainer.get()) {
        // Both mission anchors lie about 0.0547 left of the plain 0 and 1, so the container moves
        // sideways and keeps its width. The plain anchors are set again when no mission runs,
        // which undoes an earlier shift.
        inner->SetAnchors({running ? kMissionAnchorMinX : 0.0f, 0.0f},
                          {running ? kMissionAnchorMaxX : 1.0f, 1.0f});
    }
    ObjectRefs::SetActive(missionIndicator, running);
    if (running && missionIndicator) {
        if (auto* indicator = missionIndicator->GetComponentInChildren<MissionIndicator>(true)) {
            indicator->Prepare(levelNumber);
        }
    }
}

// --- Boosters --------------------------------------------------------------------------------

void WindowStartLevelBase::SelectBooster(int i) {
    if (!IsBooster(i)) {
        return;
    }
    // The booster must not be picked already, since a second call would take its price again. The
    // preview may drop below zero: 5 mana less a price of 8 leaves -3, and the boosters not picked
    // are then shown greyed.
    boosterSelected[static_cast<size_t>(i)] = true;
    mana -= Price(i);
    UpdateBoostersCounters();
    UpdateManaText();
    ShowBoosterHint(i, false);
}

void WindowStartLevelBase::DeselectBooster(int i) {
    if (!IsBooster(i)) {
        return;
    }
    boosterSelected[static_cast<size_t>(i)] = false;
    mana += Price(i);
    // Every booster is redrawn, not just this one, because the returned mana may bring another one
    // within reach.
    UpdateBoostersCounters();
    UpdateManaText();
}

void WindowStartLevelBase::BoosterClicked(int i) {
    if (closeing || !IsBooster(i) || boosterLocked[static_cast<size_t>(i)]) {
        return;
    }
    engine::ui::Sounds::PlayButtonClick();
    // Unpicking is tried before the balance is looked at, so a pick can be taken back even when
    // the preview has fallen to 0.
    if (boosterSelected[static_cast<size_t>(i)]) {
        DeselectBooster(i);
    } else if (mana >= Price(i)) {
        SelectBooster(i);
    } else {
        if (WindowBuyManaBase* shop = buyBoostersWindow.get()) {
            // The mana window gets the booster that was wanted along with the current picks. The
            // three written-out indices rely on kBoosters being 3, so a change of that constant
            // must be carried through to this call.
            shop->Prepare(i, boosterSelected[0], boosterSelected[1], boosterSelected[2]);
            SwitchOnAfresh(shop->gameObject());
        }
        Close();
    }
}

void WindowStartLevelBase::HandBoostersToLevel() const {
    PersistenceObject* app = PersistenceObject::instance();
    if (app == nullptr) {
        return;
    }
    for (size_t i = 0; i < boosterSelected.size(); ++i) {
        if (boosterSelected[i]) {
            app->boosterSelected[i] = true;
        }
    }
}

void WindowStartLevelBase::LoadLevelScene() const {
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene(GameScenes::kCoreGame);
    }
}

// --- Opening, closing and the frame ------------------------------------------------------------

void WindowStartLevelBase::OnEnable() {
    // The slide is reset before PlaceStrips so that a window closed halfway through it does not
    // reopen with a strip in view. Clearing leaderboardLoaded before SetGuiMode keeps that call
    // from starting the centring routine, and the old cards are cleared before LoadFriendsStrip so
    // that cards it adds are not removed.
    per = 0.0f;
    dPer = 0.0f;
    leaderboardLoaded = false;
    PlaceStrips();
    SetGuiMode();
    ClearFriendsStrips();
    LoadFriendsStrip();
    engine::ui::Window::OnEnable();
    pulse_ = StartRoutine(AnimateButtons());
}

void WindowStartLevelBase::Close() {
    // Only the target changes here. Later Update calls slide the strip out from wherever per
    // stands, so closing in the middle of the slide causes no jump.
    dPer = 0.0f;
    engine::ui::Window::Close();
}

void WindowStartLevelBase::Update() {
    const engine::Vector2 screen{static_cast<float>(engine().screen().width()),
                                 static_cast<float>(engine().screen().height())};
    const GUI_MODE mode = screen.x >= screen.y ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    // The layout is redone only when the orientation flips. Going from 1920 x 1080 to 1600 x 900
    // changes nothing, while 1080 x 1920 does; a square screen counts as landscape.
    if ((screen.x != lastScreenSize.x || screen.y != lastScreenSize.y) && mode != lastGuiMode) {
        SetGuiMode();
    }
    const engine::Animation* opening = panelAnimation.get();
    // The slide in starts only from full rest, with the friends loaded and the opening clip past
    // its half. The closeing test matters because Close sets dPer back to 0, and without it this
    // block could raise the target again while the window fades.
    if (leaderboardLoaded && per == 0.0f && dPer == 0.0f && !closeing && opening != nullptr &&
        opening->clip() == kOpenClip && opening->normalizedTime() > 0.5f) {
        dPer = 1.0f;
    }
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, Library::TimeToPerStep(kStripSlideMilliseconds, 60.0f));
        PlaceStrips();
    }
    if (engine().input().pointerReleased()) {
        RestartPulse();
    }
}

void WindowStartLevelBase::SetGuiMode() {
    const float width = static_cast<float>(engine().screen().width());
    const float height = static_cast<float>(engine().screen().height());
    lastScreenSize = {width, height};
    lastGuiMode = width >= height ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    const bool landscape = lastGuiMode == GUI_MODE::LANDSCAPE_NARROW;
    if (engine::ui::RectTransform* rect = area.get()) {
        // The 0.15 kept free at the left in landscape and at the bottom in portrait equals the
        // thickness PlaceStrips gives the strip on that side. The top anchor is not touched, so
        // its value from the scene holds in both orientations.
        rect->SetAnchorMin(landscape ? engine::Vector2{0.15f, 0.1f}
                                     : engine::Vector2{0.05f, 0.15f});
        rect->SetAnchorMax({landscape ? 0.9f : 0.95f, rect->anchorMax().y});
    }
    if (engine::ui::RectTransform* strip = leaderboardPortrait.get()) {
        strip->gameObject().SetActive(!landscape);
    }
    if (engine::ui::RectTransform* strip = leaderboardLandscape.get()) {
        strip->gameObject().SetActive(landscape);
    }
    // A flip shows the other strip, so the player's card has to be centred again. The earlier
    // routine is stopped first so that two of them do not wait at once.
    if (leaderboardLoaded) {
        StopRoutine(centring_);
        centring_ = StartRoutine(SetLeaderboardPosition());
    }
}

// --- Play-button pulse ---------------------------------------------------------------------------

engine::Routine WindowStartLevelBase::AnimateButtons() {
    while (true) {
        // The wait comes before the first play, so a fresh start means a full pause before the
        // button moves. The loop has no end of its own and runs until its routine is stopped.
        co_await engine::WaitSeconds(kPulseSeconds);
        if (engine::GameObject* play = playButton.get()) {
            if (auto* animation = play->GetComponent<engine::Animation>()) {
                animation->Play();
            }
        }
    }
}

void WindowStartLevelBase::RestartPulse() {
    // Stopping the old loop first keeps a single one running. Otherwise each release of the
    // pointer would add another, and the pulses would come at mixed intervals.
    StopRoutine(pulse_);
    pulse_ = StartRoutine(AnimateButtons());
}

// --- Friends strips ------------------------------------------------------------------------------

void WindowStartLevelBase::ClearFriendsStrips() {
    for (const auto& content : {leaderboardContentPortrait, leaderboardContentLandscape}) {
        if (engine::ui::RectTransform* rect = content.get()) {
            for (engine::Transform* card : rect->transform().children()) {
                engine().Destroy(&card->gameObject());
            }
        }
    }
}

// At per 0 both strips lie outside the window; at 1 they stand along its foot (portrait) or
// its left side (landscape).
void WindowStartLevelBase::PlaceStrips() {
    // The sine makes the slide start fast and settle slowly. At per 0, a is 0.2 and the strip
    // spans -0.2 to -0.05; at 0.5, a is about 0.059 and it spans -0.059 to 0.091; at 1 it spans 0
    // to 0.15.
    const float a = (1.0f - std::sin(per * std::numbers::pi_v<float> / 2.0f)) * 0.2f;
    if (engine::ui::RectTransform* strip = leaderboardPortrait.get()) {
        strip->SetAnchors({strip->anchorMin().x, -a}, {strip->anchorMax().x, 0.15f - a});
    }
    if (engine::ui::RectTransform* strip = leaderboardLandscape.get()) {
        strip->SetAnchors({-a, strip->anchorMin().y}, {0.15f - a, strip->anchorMax().y});
    }
}

float WindowStartLevelBase::CentredStripX(float contentWidth, float viewWidth, int cards,
                                          int rank) {
    // Testing cards here also keeps the division below from dividing by zero.
    if (contentWidth <= viewWidth || cards <= 0) {
        return 0.0f;
    }
    const float slot = contentWidth / static_cast<float>(cards);
    // Content 1000 wide in a view of 400 with 10 cards has slots of 100, so rank 5 gives 200 - 400
    // - 50 = -250. Rank 1 gives 150, held to 0, and rank 10 gives -750, held to -600, so no gap
    // opens at either end.
    float x = viewWidth * 0.5f - slot * static_cast<float>(rank - 1) - slot * 0.5f;
    x = std::min(x, 0.0f);
    if (x < viewWidth - contentWidth) {
        x = viewWidth - contentWidth;
    }
    return x;
}

float WindowStartLevelBase::CentredStripY(float contentHeight, float viewHeight, int cards,
                                          int rank) {
    if (contentHeight <= viewHeight || cards <= 0) {
        return 0.0f;
    }
    const float slot = contentHeight / static_cast<float>(cards);
    // The signs are the reverse of CentredStripX, since this position grows as the content moves
    // up. With the same numbers rank 5 gives 50 + 400 - 200 = 250, rank 1 is held to 0 and rank 10
    // to 600.
    float y = slot * 0.5f + slot * static_cast<float>(rank - 1) - viewHeight * 0.5f;
    y = std::max(y, 0.0f);
    if (y > contentHeight - viewHeight) {
        y = contentHeight - viewHeight;
    }
    return y;
}

// One frame after a layout, once the cards stand in their places: the player's own card in the
// middle of the strip shown.
engine::Routine WindowStartLevelBase::SetLeaderboardPosition() {
    co_await engine::NextFrame();
    // The visible size is taken from the content's grandparent, so the content must sit two levels
    // below the strip. If either level is missing, the result is null and that strip keeps its
    // position.
    const auto viewOf = [](const engine::ui::RectTransform& content) {
        const engine::Transform* viewport = content.transform().parent();
        const engine::Transform* view = viewport != nullptr ? viewport->parent() : nullptr;
        return view != nullptr ? view->gameObject().GetComponent<engine::ui::RectTransform>()
                               : nullptr;
    };
    if (engine::ui::RectTransform* content = leaderboardContentPortrait.get()) {
        if (const engine::ui::RectTransform* view = viewOf(*content)) {
            const float x = CentredStripX(content->rect().width, view->rect().width, count, myRank);
            content->SetAnchoredPosition({x, content->anchoredPosition().y});
        }
    }
    if (engine::ui::RectTransform* content = leaderboardContentLandscape.get()) {
        if (const engine::ui::RectTransform* view = viewOf(*content)) {
            const float y =
                CentredStripY(content->rect().height, view->rect().height, count, myRank);
            content->SetAnchoredPosition({content->anchoredPosition().x, y});
        }
    }
}

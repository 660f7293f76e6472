/*
 * Runs the level's tips one after another: Prepare loads them, and Update puts one up, orders its
 * fade-out once its end has come and lets go of it when it is invisible. `actTip_` ties the parts
 * together, since the lock queries read the tip through it and so stay in force until the fade-out
 * is over. `executedTips` records what has been shown and keeps a tip from coming back. The
 * overlay only draws, and the sequence also runs without one.
 */
#include "level/tutorial/Tutorial.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/tutorial/TutorialOverlay.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void Tutorial::Created() {
    tips.clear();
    executedTips.clear();
    actTip_.reset();
    overlay = GetComponent<TutorialOverlay>();
}

void Tutorial::Prepare(int levelNumber) {
    levelNumber_ = levelNumber;
    const auto& locked = ProfileManager::instance().profile.lockTutorialForLevels;
    // For a locked level `tips` stays as it was left by Created, empty, so no tip comes, nothing
    // is locked and AllTipsDone holds at once.
    if (std::find(locked.begin(), locked.end(), levelNumber) != locked.end()) {
        return;
    }
    LoadTipsForLevel(levelNumber);
}

void Tutorial::PrepareOverlay(float x0, float y0, float boardScale, float left, float right,
                              float top, float bottom, GUI_MODE guiMode) {
    if (TutorialOverlay* view = overlay.get()) {
        view->Prepare(x0, y0, boardScale, left, right, top, bottom, guiMode);
    }
}

// --- Queries -------------------------------------------------------------------------------------

const TutorialTip* Tutorial::actTip() const {
    // The index is checked because `tips` is public and may have been emptied. The pointer leads
    // into that vector and does not survive its growth.
    return actTip_ && *actTip_ < tips.size() ? &tips[*actTip_] : nullptr;
}

// A cell's x is its row and its y its column. A tip that enables no tiles locks the whole board.
bool Tutorial::LockTile(int r, int c) const {
    const TutorialTip* tip = actTip();
    if (tip == nullptr) {
        return false;
    }
    return std::none_of(
        tip->enabledTiles.begin(), tip->enabledTiles.end(),
        [r, c](const TutorialTip::Cell& cell) { return cell.x == r && cell.y == c; });
}

bool Tutorial::LockPowerup(int id) const {
    const TutorialTip* tip = actTip();
    // An empty list locks every powerup while the tip is up.
    return tip != nullptr && !Contains(tip->enabledPowerups, id);
}

bool Tutorial::AnyTipActive() const {
    return actTip() != nullptr;
}

bool Tutorial::AllTipsDone() const {
    // A tip enters `executedTips` when it appears, so the counts already match while the last one
    // is still on screen; the first test covers that time.
    return !AnyTipActive() && (tips.empty() || executedTips.size() >= tips.size());
}

bool Tutorial::AnyTipInQueue() const {
    // Shown tips stay in the list, so this remains true after the last one has gone.
    return !tips.empty();
}

std::string Tutorial::Localize(const std::string& text, const std::string& tag) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(tag, text) : text;
}

// --- Frame ---------------------------------------------------------------------------------------

void Tutorial::Update() {
    const GameController* game = GameController::instance();
    if (game == nullptr || !game->IsLevelStarted()) {
        return;
    }
    // Once the level is won no new tip comes; one still on screen (which the finish found
    // waiting) is taken away rather than left over the bonus phase and the summary.
    const bool finished = game->IsLevelFinished();
    // The next tip is looked for only in a frame that starts without one, so it comes at the
    // earliest one Update after the previous tip was let go.
    if (!actTip_) {
        if (!finished) {
            ShowNextTip();
        }
        return;
    }
    TutorialTip& tip = tips[*actTip_];
    if (tip.active) {
        // The exact comparison holds the tip until its fade-in is complete, even when its end has
        // come earlier or the level is finished.
        if (OverlayAlpha() == 1.0f && (finished || tip.CanHide())) {
            tip.active = false;
            if (TutorialOverlay* view = overlay.get()) {
                view->Hide();
            }
            LogDone(tip.id);
        }
    } else if (OverlayAlpha() == 0.0f) {
        // Only now do the locks end and the way open for the next tip. Clearing `actTip_` when the
        // fade-out began would free the board under a visible tip.
        actTip_.reset();
        TutorialTip::ResetConditionsFlags();
    }
}

void Tutorial::ShowNextTip() {
    // Saves asking every tip each frame once all have been shown. Comparing counts relies on the
    // ids differing within a level.
    if (tips.empty() || tips.size() == executedTips.size()) {
        return;
    }
    for (size_t i = 0; i < tips.size(); ++i) {
        // The order of `tips` is the priority, but a tip whose condition does not hold yet is
        // passed over and does not block those after it.
        if (!Contains(executedTips, tips[i].id) && tips[i].CanShow(executedTips)) {
            Activate(i);
            return;
        }
    }
}

void Tutorial::Activate(size_t index) {
    // What was done before the tip came does not end it.
    TutorialTip::ResetConditionsFlags();
    actTip_ = index;
    TutorialTip& tip = tips[index];
    // Recorded on appearing rather than on ending, so it is never picked a second time.
    executedTips.push_back(tip.id);
    // Runs before the cells, hand, circle and text are read below, so any change it makes to them
    // is what gets drawn.
    if (tip.onInitialize) {
        tip.onInitialize(tip);
    }
    TutorialOverlay* view = overlay.get();
    if (view != nullptr) {
        for (const TutorialTip::Cell& cell : tip.overlayElements) {
            view->AddElement(cell.x, cell.y);
        }
        if (tip.showHand) {
            // Only a moving hand uses `handEnd`; a still one stands at `handStart`.
            if (tip.lerpHand) {
                view->AddHand(tip.handStart.x, tip.handStart.y, tip.handEnd.x, tip.handEnd.y,
                              tip.handRotation);
            } else {
                view->AddHand(tip.handStart.x, tip.handStart.y, tip.handRotation);
            }
        }
        if (tip.showCircle) {
            // A position function takes precedence, and the tip's scale and reference objects are
            // then ignored.
            if (tip.circlePositionFunc) {
                view->AddCircle(tip.circlePositionFunc);
            } else {
                view->AddCircle(tip.circleScale, tip.circlePositionReference[0].get(),
                                tip.circlePositionReference[1].get());
            }
        }
        view->SetAvatar(AVATAR_TYPE::AUTO);
        view->AddText(tip.text, tip.textDirection);
        view->SetAnywhereText(tip.showAnywhereText);
        // Comes last, when the overlay has all its parts.
        view->Show();
    }
    LogShow(tip.id);
}

float Tutorial::OverlayAlpha() const {
    if (const TutorialOverlay* view = overlay.get()) {
        return view->Alpha();
    }
    const TutorialTip* tip = actTip();
    // Without an overlay the alpha jumps straight to 1 or 0, so Update can still end and release
    // tips instead of waiting for a fade.
    return tip != nullptr && tip->active ? 1.0f : 0.0f;
}

void Tutorial::LogShow(int id) const {
    // Coin tips are numbered from 1 in their own events: id 1000 is logged as 1 and 1001 as 2.
    // Lower ids go out unchanged.
    if (id < kFirstCoinTipId) {
        AnalyticsManager::LogGameTutorialTipShow(levelNumber_, id);
    } else {
        AnalyticsManager::LogCoinTutorialTipShow(levelNumber_, id - (kFirstCoinTipId - 1));
    }
}

void Tutorial::LogDone(int id) const {
    // Has to split and number the ids exactly as LogShow does, or a tip's two events would not
    // match.
    if (id < kFirstCoinTipId) {
        AnalyticsManager::LogGameTutorialTipDone(levelNumber_, id);
    } else {
        AnalyticsManager::LogCoinTutorialTipDone(levelNumber_, id - (kFirstCoinTipId - 1));
    }
}

/*
 * Runs a level from its start to its result. StartLevel spreads the level's definition over the
 * objectives, stars, moves, points and board; Update then decides, in a fixed order, whether the
 * level is held, won, lost or goes on. The moves, points and objective methods change the state
 * first and then show it on the widgets of both layouts. A tile that counts for an objective sends
 * out a token, and the objective goes down when the token lands, which is why the losses wait for
 * tokens in flight.
 */
#include "level/GameController.h"

#include <algorithm>
#include <initializer_list>

#include "app/AnalyticsManager.h"
#include "app/Fader.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/UIOverlay.h"
#include "board/BoardController.h"
#include "common/ChipId.h"
#include "common/Constans.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "level/LevelDefinition.h"
#include "level/ObjectRefs.h"
#include "level/buttons/PowerupButton.h"
#include "level/captions/CounterCaption.h"
#include "level/display/MovesPanel.h"
#include "level/display/PointsLabel.h"
#include "level/display/PointsProgress.h"
#include "level/display/Star.h"
#include "level/objectives/Objective.h"
#include "level/objectives/ObjectiveCharger.h"
#include "level/tutorial/Tutorial.h"
#include "level/windows/WindowActivateBoosters.h"
#include "level/windows/WindowGameOver.h"
#include "level/windows/WindowLevelSummary.h"
#include "level/windows/WindowOutOfMoves.h"
#include "meta/MissionsManager.h"

namespace {
// What instance() hands out: the controller created last, or null once that one is destroyed.
engine::Ref<GameController> current;

// Tokens fly in front of the board and the panels.
constexpr float kTokenDepth = -58.0f;
// The bumpers only lend the layout their x and y; they are kept out of sight.
constexpr engine::Vector3 kBumperOutOfSight{0.0f, 0.0f, -1000.0f};
// What the cheat that wins in one move adds to the points.
constexpr int kCheatPoints = 100000;

// An object that is not set and a component that is not there both give null, so callers have one
// test to make.
template <class T>
T* ComponentOf(const engine::Ref<engine::GameObject>& object, bool inChildren = false) {
    engine::GameObject* found = object.get();
    if (found == nullptr) {
        return nullptr;
    }
    return inChildren ? found->GetComponentInChildren<T>(true) : found->GetComponent<T>();
}

using ObjectRefs::SetActive;
using ObjectRefs::WorldPosition;

// Both layouts' counter (the points number, the points bar) takes its new value: at once, or
// running up to it over the next frames.
template <class Counter, class Value>
void ShowOnCounters(std::initializer_list<Counter*> counters, Value value, bool immediately) {
    for (Counter* counter : counters) {
        if (counter == nullptr) {
            continue;
        }
        if (immediately) {
            counter->SetImmediately(value);
        } else {
            counter->realValue = value;
        }
    }
}

// Hands both layouts' button of each powerup the player's count of it.
template <class Step>
void ForEachButtonWithCount(const std::array<engine::Ref<PowerupButton>, 5>& portrait,
                            const std::array<engine::Ref<PowerupButton>, 5>& landscape, Step step) {
    // Count i belongs to button i of both layouts, so the order of the profile's powerups and of
    // the button arrays must agree, and there must be no more counts than the five buttons.
    const auto& counts = ProfileManager::instance().profile.powerups;
    for (size_t i = 0; i < counts.size(); ++i) {
        for (PowerupButton* button : {portrait[i].get(), landscape[i].get()}) {
            if (button != nullptr) {
                step(*button, counts[i]);
            }
        }
    }
}

}  // namespace

// Static, so the turn of the level tracks carries over from one controller to the next.
int GameController::musicNumber = 0;
int GameController::finisherMovesAtOneCycle = 5;
int GameController::finisherMinMovesAtOneCycle = 3;

GameController* GameController::instance() {
    return current.get();
}

engine::GameObject* GameController::CreateObject(engine::Engine& engine) {
    RegisterTemplates(engine);
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("GameController");
    auto* controller = object->AddComponent<GameController>();
    // CheckObjective makes its tokens from this template; without a usable one, objectives count
    // down at once instead.
    controller->objectiveChargerTemplate = kObjectiveChargerTemplate;
    controller->pointsCaptionTemplate = "Level/PointsCaption";
    controller->praiseCaptionTemplate = "Level/PraiseCaption";
    controller->coinCaptionTemplate = "Level/CoinCaption";
    controller->counterCaptionTemplate = "Level/CounterCaption";
    return object;
}

void GameController::Created() {
    current = this;
    ResolveWidgets();
}

void GameController::OnDestroy() {
    // Another controller may have taken the place in its own Created; its entry must stay.
    if (current.get() == this) {
        current = nullptr;
    }
}

// Looks up the components behind the object references once, for both layouts, so the rest of the
// code only tests a cached reference for null. Objects that are not set leave null entries, which
// the methods below skip.
void GameController::ResolveWidgets() {
    movesPortraitScript = ComponentOf<MovesPanel>(movesPortrait);
    movesLandscapeScript = ComponentOf<MovesPanel>(movesLandscape);
    pointsLabelPortraitScript = ComponentOf<PointsLabel>(pointsLabelPortrait);
    pointsLabelLandscapeScript = ComponentOf<PointsLabel>(pointsLabelLandscape);
    pointsProgressPortraitScript = ComponentOf<PointsProgress>(pointsProgressPortrait);
    pointsProgressLandscapeScript = ComponentOf<PointsProgress>(pointsProgressLandscape);
    levelSummaryScript = ComponentOf<WindowLevelSummary>(levelSummaryWindow);
    // The caption is switched off until the win; its clip is found all the same.
    levelComlpetedCaptionAnimationState =
        ComponentOf<engine::Animation>(levelCompletedCaption, true);
    uiOverlay = ComponentOf<UIOverlay>(uiOverlayGO);
    // Objectives and stars share the slot index, so their arrays must be equally long.
    for (size_t i = 0; i < objectivesPortrait.size(); ++i) {
        objectivesPortraitScript[i] = ComponentOf<Objective>(objectivesPortrait[i]);
        objectivesLandscapeScript[i] = ComponentOf<Objective>(objectivesLandscape[i]);
        starsPortraitScript[i] = ComponentOf<Star>(starsPortrait[i]);
        starsLandscapeScript[i] = ComponentOf<Star>(starsLandscape[i]);
    }
    for (size_t i = 0; i < powerupButtonsPortrait.size(); ++i) {
        powerupButonsPortraitScript[i] = ComponentOf<PowerupButton>(powerupButtonsPortrait[i]);
        powerupButonsLandscapeScript[i] = ComponentOf<PowerupButton>(powerupButtonsLandscape[i]);
    }
    tutorialScript = ComponentOf<Tutorial>(tutorial);
    windowActivateBoostersScript = ComponentOf<WindowActivateBoosters>(rewardWindow);
}

BoardController* GameController::Board() const {
    return BoardController::instance();
}

// --- Scene start ---------------------------------------------------------------------------------

void GameController::StartLevel(const LevelDefinition& level, int number) {
    // The windows that report to a mission ask whether one ran when the level began.
    isMissionActive = MissionsManager::IsMissionActive();
    // The bumpers lend the layout only their x and y; they are kept out of sight.
    for (const auto* bumper :
         {&landscapeBumperLeft, &landscapeBumperRight, &portraitBumperTop, &portraitBumperBottom}) {
        if (engine::GameObject* object = bumper->get()) {
            object->transform().SetPosition(object->transform().position() + kBumperOutOfSight);
        }
    }
    // The level is the one the application object made active; the scene hands it over.
    levelNumber = number;
    ProfileManager::instance().profile.lastPlayedLevel = levelNumber;
    LoadBackground();
    LoadMonsterSprite(level);
    if (Tutorial* tips = tutorialScript.get()) {
        tips->Prepare(levelNumber);
    }
    // Each slot is a pair of id and count: {3, 20} wants twenty of id 3. An id below 1 marks an
    // empty slot.
    const std::array<const std::array<int32_t, 2>*, 3> slots = {
        &level.objective1, &level.objective2, &level.objective3};
    const int monsterId = level.monsterParams[0];
    levelMonsterId = monsterId;
    for (size_t i = 0; i < slots.size(); ++i) {
        levelObjectives[i] = *slots[i];
        objectivesState[i] = {(*slots[i])[0], (*slots[i])[1]};
        for (const auto* widgets : {&objectivesPortraitScript, &objectivesLandscapeScript}) {
            if (Objective* widget = (*widgets)[i].get()) {
                widget->Prepare(objectivesState[i].id, objectivesState[i].count, monsterId);
                widget->Set(objectivesState[i].count);
            }
        }
    }
    PositionObjectives();
    // Must be set before UpdatePoints below, because the points bar is measured against the third
    // threshold.
    stars = {level.star1, level.star2, level.star3};
    PositionStars();
    UpdateMoves(level.moves);
    UpdatePoints(0);
    UpdatePowerupButtons();
    shortFinisher = level.shortFinisher;
    if (BoardController* board = Board()) {
        board->SetDim(level.boardDim);
        board->CreateBoard();
        board->LoadBoard(level);
        // Green tiles the level paints itself count as collected.
        const int green = board->GetGreenTilesCount();
        for (size_t i = 0; i < objectivesState.size(); ++i) {
            if (objectivesState[i].id == static_cast<int>(OBJECTIVE_ID::GREEN_TILES)) {
                // An objective of 20 green tiles on a level that paints 6 itself starts with 14 to
                // go.
                objectivesState[i].count -= green;
                ShowObjective(i);
            }
        }
    }
    // Laid out once the board knows its used rows and columns.
    Resize();
    // These go back to their start values because a level can be built again on the same scene.
    // The -1 keeps tips and reminders off until Update has seen the curtain open.
    lockUpdate = false;
    boom = false;
    finishLevelStep = 0;
    startLevelStep = -1;
    objectiveChargersCount = 0;
    finisherChargersCount = 0;
    // The start in whole seconds; FailedValues subtracts it to get how long the level ran.
    time = static_cast<int>(engine().time().time());
    RestartIdleTimers();
    // The developer's cheats stay out of the game's own screens.
    SetActive(cheatsButton, false);
    // The three level tracks take turns, from one level to the next.
    if (SoundManager* sound = SoundManager::instance()) {
        // The number names the track to play now and is moved on at once: 0 plays the first and
        // leaves 1, 1 plays the second and leaves 2, and any other value plays the third and
        // leaves 0.
        if (musicNumber == 0) {
            sound->PlayMusic(sound->level1);
            musicNumber = 1;
        } else if (musicNumber == 1) {
            sound->PlayMusic(sound->level2);
            musicNumber = 2;
        } else {
            sound->PlayMusic(sound->level3);
            musicNumber = 0;
        }
    }
    AnalyticsManager::LogLevelStarted(levelNumber);
    // One blinking routine per level, also when a level is built again on this scene.
    if (blinkRoutine_ != 0) {
        StopRoutine(blinkRoutine_);
    }
    blinkRoutine_ = StartRoutine(CheckChipsBlinkAnimations());
    // A level is a good moment to learn whether another device moved the profile on.
    DatabaseManager::instance().mustCheckProfileOnServer = true;
    if (const LocalizationManager* texts = LocalizationManager::instance()) {
        for (std::string& word : captionsTexts) {
            word = texts->LocalizeString(word);
        }
    }
}

// Both waits start over together. They run on real time since startup, not on the engine time that
// measures the level's length.
void GameController::RestartIdleTimers() {
    const auto now = static_cast<float>(engine().time().realtimeSinceStartup());
    tipTimer = now;
    pwpReminderTimer = now;
}

// --- Frame ---------------------------------------------------------------------------------------

void GameController::Update() {
    BoardController* board = Board();
    // Read once, so the checks of this frame agree with each other. Without a board the level
    // counts as settled.
    const bool busy = board != nullptr && board->busy;
    // A turned or resized screen is laid out again before anything reads a position.
    CheckScreenResolutionChange();
    // The level counts as started once the scene's curtain has opened.
    if (startLevelStep < 0) {
        const Fader* curtain = Fader::instance();
        // A scene without a curtain counts as open. The timers restart here, so the time spent
        // behind the curtain is not taken for idling.
        if (curtain == nullptr || curtain->FadedOut()) {
            startLevelStep = 0;
            RestartIdleTimers();
        }
    }
    // Any press, on the board or on a button, shows the player is there.
    if (engine().input().pointerPressed()) {
        // Besides restarting the waits, a press takes away the reminder and the tooltip that may
        // already be showing.
        RestartIdleTimers();
        HidePwpReminder();
        HidePwpToolTip();
    }
    // Time in which the board plays out a move is not idling; the waits begin when it has settled.
    if (busy) {
        RestartIdleTimers();
    }
    // A loss window holds the level.
    if (lockUpdate) {
        // The held level would stop an autoplay run for good, so the open loss window is answered
        // for the player.
        if (autoplay) {
            AutoplayGiveUp();
        }
        return;
    }
    // The countdown stays while the board reshuffles and goes once it has settled.
    if (!busy && counterCaption.get() != nullptr) {
        engine().Destroy(&counterCaption->gameObject());
        counterCaption = nullptr;
    }
    // Once the level is won, the finish sequence takes over and nothing below runs: no loss, no
    // autoplay and no tips.
    if (finishLevelStep >= 1) {
        UpdateFinishLevel();
        return;
    }
    // The win comes first: the last token of the last move wins, it does not lose.
    if (!busy && IsAllObjectivesAchieved()) {
        // This marks the win; UpdateFinishLevel takes up the work from the next frame on.
        finishLevelStep = 1;
        if (shortFinisher && board != nullptr) {
            board->EnableControlledCreators();
        }
        return;
    }
    // The losses wait until no token is in flight.
    if (busy || objectiveChargersCount != 0) {
        return;
    }
    // At this point the board is settled, no token is in flight and an objective is still open,
    // since the checks above have returned in the other cases.
    if (moves == 0) {
        ++outOfMovesCount;
        SetActive(outOfMovesWindow, true);
        if (auto* window = ComponentOf<WindowOutOfMoves>(outOfMovesWindow)) {
            const LevelFailedValues v = FailedValues();
            window->SetLogLevelFailedParams(
                v.levelNumber, v.points, v.time, v.stars, v.left[0], v.left[1], v.left[2],
                v.powerupUsesCount, v.add5MovesCount, v.movesSpent,
                board != nullptr && board->IsChipOnBoard(static_cast<int>(CHIP_ID::COIN)));
        }
        // Holds the following frames until GetFreeMoves or MovesBought clears it. Without it the
        // window would be raised and the loss counted again on each frame.
        lockUpdate = true;
        return;
    }
    // Ten reshuffles in a row without a move: the level is lost.
    if (board != nullptr && board->ShuffledMoreThan10Times()) {
        // This loss is logged right here, while the out-of-moves loss hands the same values to its
        // window.
        LogLevelFailed();
        if (board->IsChipOnBoard(static_cast<int>(CHIP_ID::COIN))) {
            AnalyticsManager::LogCustomCoinNotCollected();
        }
        SetActive(gameOverWindow, true);
        lockUpdate = true;
        return;
    }
    if (autoplay) {
        AutoplayStep();
    }
    if (startLevelStep == 0 && finishLevelStep == 0) {
        CheckBoostersAndPwpToolTip();
        CheckMoveTip();
        CheckPowerupReminder();
        CheckChipsAnimations();
    }
}

// --- Queries -------------------------------------------------------------------------------------

bool GameController::IsAllObjectivesAchieved() const {
    // Every slot has to be met, so one open objective is enough to keep the level going.
    return std::all_of(objectivesState.begin(), objectivesState.end(),
                       [](const ObjectiveState& slot) { return slot.Met(); });
}

bool GameController::AnyWindowActive() const {
    const auto on = [](const engine::Ref<engine::GameObject>& object) {
        return object.get() != nullptr && object->activeInHierarchy();
    };
    // Asked ahead of the overlay because the overlay's answer, where there is one, is returned as
    // it stands.
    if (on(rewardWindow)) {
        return true;
    }
    if (const UIOverlay* overlay = uiOverlay.get()) {
        return overlay->AnyWindowActive();
    }
    // Without the dimmer (a level played headless) the level's own windows answer for it.
    return on(outOfMovesWindow) || on(gameOverWindow) || on(levelSummaryWindow) ||
           on(settingsWindow);
}

ObjectiveState GameController::GetObjectiveState(int n) const {
    // An index outside the slots gives a default state instead of reading past the array.
    if (n < 0 || n >= static_cast<int>(objectivesState.size())) {
        return {};
    }
    return objectivesState[static_cast<size_t>(n)];
}

bool GameController::FruitsObjectiveAchieved() const {
    // Also true for a level that has no fruits objective, since it asks whether one is still open.
    return !IsObjectiveOfTypeActive(static_cast<int>(OBJECTIVE_ID::FRUITS));
}

bool GameController::IsObjectiveOfTypeActive(int objectiveId) const {
    return std::any_of(objectivesState.begin(), objectivesState.end(),
                       [objectiveId](const ObjectiveState& slot) {
                           // A slot that is already down to 0 no longer counts as active, even
                           // though its id matches.
                           return slot.id == objectiveId && slot.count > 0;
                       });
}

engine::Vector3 GameController::GetThiefChargerStartPosition() const {
    // Every mode other than portrait uses the landscape position.
    return WorldPosition(guiMode != GUI_MODE::PORTRAIT ? thiefChargerStartPositionLandscape
                                                       : thiefChargerStartPositionPortrait);
}

engine::Vector3 GameController::GetCoinsIconPosition() const {
    return WorldPosition(coinsPanelCoin);
}

engine::Vector3 GameController::GetLivesIconPosition() const {
    return WorldPosition(livesPanelLive);
}

// A level without a tutorial locks no tile and no powerup, has no active tip and reports its tips
// as done, so callers need not ask whether there is one.
bool GameController::TutorialLockTile(int r, int c) const {
    return tutorialScript.get() != nullptr && tutorialScript->LockTile(r, c);
}

bool GameController::TutorialLockPowerup(int id) const {
    return tutorialScript.get() != nullptr && tutorialScript->LockPowerup(id);
}

bool GameController::TutorialAllTipsDone() const {
    return tutorialScript.get() == nullptr || tutorialScript->AllTipsDone();
}

bool GameController::TutorialAnyTipActive() const {
    return tutorialScript.get() != nullptr && tutorialScript->AnyTipActive();
}

// The level-failed values: the level, its points, how long it ran in whole seconds, the stars
// reached, what each objective slot still wanted (-1 for an empty slot), the powerups used,
// the extra moves taken and the moves spent.
GameController::LevelFailedValues GameController::FailedValues() const {
    LevelFailedValues values;
    values.levelNumber = levelNumber;
    values.points = points;
    // Both ends are cut to whole seconds: a start at 12.9 and a loss at 75.2 give 75 - 12 = 63.
    values.time = static_cast<int>(engine().time().time()) - time;
    values.stars = CountStars();
    for (size_t i = 0; i < values.left.size(); ++i) {
        values.left[i] = objectivesState[i].id >= 1 ? objectivesState[i].count : -1;
    }
    values.powerupUsesCount = powerupUsesCount;
    values.add5MovesCount = add5MovesCount;
    values.movesSpent = movesSpent;
    return values;
}

void GameController::LogLevelFailed() const {
    const LevelFailedValues v = FailedValues();
    AnalyticsManager::LogLevelFailed(v.levelNumber, v.points, v.time, v.stars, v.left[0], v.left[1],
                                     v.left[2], v.powerupUsesCount, v.add5MovesCount, v.movesSpent);
}

// --- Moves ---------------------------------------------------------------------------------------

void GameController::UpdateMoves(int count) {
    // Kept at 0 or above, because the loss check in Update compares with exactly 0 and would miss
    // a negative count.
    moves = std::max(count, 0);
    for (MovesPanel* panel : {movesPortraitScript.get(), movesLandscapeScript.get()}) {
        if (panel != nullptr) {
            panel->Set(moves);
        }
    }
}

// Takes one move, counts it as spent when the player made it, and sets the flags that tell a match
// was made. With no moves left it returns before touching any of them.
void GameController::DecraseMoves(bool byUser) {
    if (moves == 0) {
        return;
    }
    if (byUser) {
        ++movesSpent;
    }
    UpdateMoves(moves - 1);
    tutorialFlag_matchMaked = true;
    wasFirstMove = true;
    shuldAnimateChips = true;
}

// Takes a move without counting it as spent and without the flags of DecraseMoves, so it does not
// pass for a move made by the player.
void GameController::StoleMove() {
    if (moves > 0) {
        UpdateMoves(moves - 1);
    }
}

void GameController::IncraseMoves() {
    UpdateMoves(moves + 1);
}

// The count replaces the moves instead of being added to them. Clearing the lock lets Update go on
// after a loss window.
void GameController::GetFreeMoves(int count) {
    AnalyticsManager::LogGetFree5Moves(levelNumber);
    UpdateMoves(count);
    lockUpdate = false;
    ++add5MovesCount;
}

// Works like GetFreeMoves but is logged as a purchase: the moves are set to the count and the
// level is released.
void GameController::MovesBought(int count) {
    AnalyticsManager::LogBought5Moves(levelNumber, true);
    UpdateMoves(count);
    lockUpdate = false;
    ++add5MovesCount;
}

// Adds to the moves still left, unlike MovesBought: 3 left and 5 bought make 8. The lock is not
// touched.
void GameController::MovesBought2(int count) {
    AnalyticsManager::LogBought5Moves(levelNumber, false);
    UpdateMoves(moves + count);
    ++add5MovesCount;
}

// --- Objectives ----------------------------------------------------------------------------------

void GameController::ShowObjective(size_t slot) {
    for (const auto* widgets : {&objectivesPortraitScript, &objectivesLandscapeScript}) {
        if (Objective* widget = (*widgets)[slot].get()) {
            widget->Set(objectivesState[slot].count);
        }
    }
}

// Where a token for this slot flies to: the objective's widget in the layout in use. A mode with
// no widget for the slot leaves the default position.
engine::Vector3 GameController::ObjectiveTarget(size_t slot) const {
    const engine::Ref<Objective>* widget = nullptr;
    if (guiMode == GUI_MODE::PORTRAIT) {
        widget = &objectivesPortraitScript[slot];
    } else if (guiMode == GUI_MODE::LANDSCAPE_NARROW) {
        widget = &objectivesLandscapeScript[slot];
    }
    engine::Vector3 target;
    if (widget != nullptr && widget->get() != nullptr) {
        target = (*widget)->transform().position();
    }
    // The widget's own depth is replaced, so the token keeps the depth it started with and stays
    // in front.
    target.z = kTokenDepth;
    return target;
}

void GameController::CheckObjective(int id, engine::Vector3 position, engine::Vector3 scale,
                                    int param) {
    // A liner or a bomb counts as its colour.
    if (id >= 101 && id <= 399) {
        // The remainder is the colour: 103 and 203 both become 3.
        id %= 100;
    }
    // Ids 1 to 6 go to entries 0 to 5; other ids are not counted in the statistics.
    if (id >= 1 && id <= 6) {
        ++stats_destroyedChips[static_cast<size_t>(id - 1)];
    }
    for (size_t i = 0; i < objectivesState.size(); ++i) {
        const ObjectiveState& slot = objectivesState[i];
        if (slot.id != id || slot.count <= 0) {
            continue;
        }
        // Counted before the token is made, because ChargeObjective takes one off again both for a
        // landed token and for a slot that counts without one.
        ++objectiveChargersCount;
        engine::GameObject* token =
            engine().Instantiate(objectiveChargerTemplate, {position.x, position.y, kTokenDepth});
        auto* charger = token != nullptr ? token->GetComponent<ObjectiveCharger>() : nullptr;
        if (charger == nullptr) {
            // Nothing to fly (a level without its display): the slot counts at once, so the
            // level can still be won.
            if (token != nullptr) {
                engine().Destroy(token);
            }
            ChargeObjective(id);
            continue;
        }
        token->transform().SetLocalScale(scale);
        // The callback holds a reference that can go null instead of `this`, since a token may
        // land after the controller is gone.
        engine::Ref<GameController> self = this;
        charger->Initialize(
            id, ObjectiveTarget(i),
            [self](int landed) {
                if (GameController* controller = self.get()) {
                    controller->ChargeObjective(landed);
                }
            },
            param);
    }
}

void GameController::ChargeObjective(int id) {
    // Balances the increment in CheckObjective; while it is above 0, Update holds back both
    // losses.
    --objectiveChargersCount;
    for (size_t i = 0; i < objectivesState.size(); ++i) {
        ObjectiveState& slot = objectivesState[i];
        // More tokens can be in flight than the slot still wants, because CheckObjective looks at
        // the count before they land. With 1 to go and two tokens sent, the first brings it to 0
        // and the second changes nothing.
        if (slot.id != id || slot.count < 1) {
            continue;
        }
        --slot.count;
        for (const auto* widgets : {&objectivesPortraitScript, &objectivesLandscapeScript}) {
            if (Objective* widget = (*widgets)[i].get()) {
                widget->Set(slot.count);
                widget->PlayChargeAnimation();
            }
        }
    }
}

// Raises the count of the slots with this id, even of one that had reached 0, which opens that
// objective again.
void GameController::IncreaseObjective(int id) {
    for (size_t i = 0; i < objectivesState.size(); ++i) {
        if (objectivesState[i].id == id) {
            ++objectivesState[i].count;
            ShowObjective(i);
        }
    }
}

// --- Points and stars ----------------------------------------------------------------------------

float GameController::PointsProgressValue() const {
    // The level promises a third threshold above 0; one that has none shows a full bar.
    if (stars[2] <= 0) {
        return 1.0f;
    }
    // The share of the third threshold, held at 1: 4500 points of 6000 fill 0.75 of the bar, and
    // 9000 fill it completely. Both sides are turned into floats first, or the division would drop
    // the fraction.
    return std::min(static_cast<float>(points) / static_cast<float>(stars[2]), 1.0f);
}

void GameController::ShowPoints(bool immediately) {
    ShowOnCounters({pointsLabelPortraitScript.get(), pointsLabelLandscapeScript.get()}, points,
                   immediately);
    ShowOnCounters({pointsProgressPortraitScript.get(), pointsProgressLandscapeScript.get()},
                   PointsProgressValue(), immediately);
}

void GameController::ShowStars(bool immediately) {
    for (size_t i = 0; i < stars.size(); ++i) {
        // Reaching a threshold exactly is enough: with thresholds of 1000, 2000 and 3000, a total
        // of 2000 lights the first two stars.
        if (points < stars[i]) {
            continue;
        }
        for (Star* star : {starsPortraitScript[i].get(), starsLandscapeScript[i].get()}) {
            // Points keep coming after a star is reached, so one that has fired is passed over and
            // not animated again.
            if (star == nullptr || star->fired) {
                continue;
            }
            if (immediately) {
                star->EnableImmediately();
            } else {
                star->PlayAnimation();
            }
        }
    }
}

void GameController::IncreasePoints(int value) {
    points += value;
    ShowPoints(false);
    ShowStars(false);
    for (size_t i = 0; i < objectivesState.size(); ++i) {
        ObjectiveState& slot = objectivesState[i];
        if (slot.id == static_cast<int>(OBJECTIVE_ID::POINTS) && slot.count > 0) {
            // A points objective counts down by what was gained and stops at 0: with 300 to go, a
            // gain of 500 leaves 0 and not -200.
            slot.count = std::max(slot.count - value, 0);
            ShowObjective(i);
        }
    }
}

// Shows the new total and its stars with no running up. Unlike IncreasePoints, it leaves the
// points objectives alone.
void GameController::IncreasePointsImmediately(int value) {
    points += value;
    ShowPoints(true);
    ShowStars(true);
}

// Sets the total instead of adding to it, and checks neither stars nor objectives; StartLevel uses
// it to begin at 0.
void GameController::UpdatePoints(int count) {
    points = count;
    ShowPoints(false);
}

// --- Powerup buttons -----------------------------------------------------------------------------

void GameController::UpdatePowerupButtons() {
    ForEachButtonWithCount(powerupButonsPortraitScript, powerupButonsLandscapeScript,
                           [](PowerupButton& button, int count) { button.Set(count); });
}

void GameController::RefreshPowerupButtons() {
    ForEachButtonWithCount(powerupButonsPortraitScript, powerupButonsLandscapeScript,
                           [](PowerupButton& button, int count) { button.Refresh(count); });
}

void GameController::DeselectPowerupButtons() {
    for (const auto* buttons : {&powerupButonsPortraitScript, &powerupButonsLandscapeScript}) {
        for (const engine::Ref<PowerupButton>& button : *buttons) {
            if (button.get() != nullptr) {
                button->DeselectIfSelected();
            }
        }
    }
}

// The id of the selected powerup, or 0 for none. Just the buttons of the layout in use are
// searched, and a mode that is neither of the two has no selection.
int GameController::ActiveHandPowerupId() const {
    const std::array<engine::Ref<PowerupButton>, 5>* buttons = nullptr;
    if (guiMode == GUI_MODE::LANDSCAPE_NARROW) {
        buttons = &powerupButonsLandscapeScript;
    } else if (guiMode == GUI_MODE::PORTRAIT) {
        buttons = &powerupButonsPortraitScript;
    } else {
        return 0;
    }
    for (const engine::Ref<PowerupButton>& button : *buttons) {
        if (button.get() != nullptr && button->IsSelected()) {
            return button->id;
        }
    }
    return 0;
}

// Brings the buttons in line with a merged profile. The selection is dropped first, so a powerup
// picked under the old counts does not stay selected. When both flags are set, the buttons are
// refreshed and then set.
void GameController::AfterProfileMerge(bool powerupsChanged, bool levelsProgressUpdate) {
    if (powerupsChanged || levelsProgressUpdate) {
        DeselectPowerupButtons();
    }
    if (levelsProgressUpdate) {
        RefreshPowerupButtons();
    }
    if (powerupsChanged) {
        UpdatePowerupButtons();
    }
}

void GameController::MenuClicked() {
    SetActive(settingsWindow, true);
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

// --- Developer hooks -----------------------------------------------------------------------------

void GameController::CheatsClicked() {
    SetActive(cheatsButton, false);
    SetActive(cheatsConsole, true);
}

void GameController::CloseCheatsConsoleClicked() {
    SetActive(cheatsConsole, false);
    SetActive(cheatsButton, true);
}

// Changes the state and leaves the result to Update. LOSE empties the moves, which ends the level
// if an objective is still open; the other codes empty the objectives, so the next settled frame
// finds the win.
void GameController::TriggerCheat(CHEAT_CODE code) {
    if (code == CHEAT_CODE::LOSE) {
        UpdateMoves(0);
        return;
    }
    if (code == CHEAT_CODE::WIN1MOVE) {
        UpdateMoves(1);
        IncreasePoints(kCheatPoints);
    }
    for (size_t i = 0; i < objectivesState.size(); ++i) {
        if (objectivesState[i].id > 0) {
            objectivesState[i].count = 0;
        }
        ShowObjective(i);
    }
}

// Writes a three-star pass straight into the profile, without playing the level to its end, then
// saves and returns to the map.
void GameController::WinCheat2() {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    // The statistics are indexed by level number, so a level outside them changes nothing in the
    // profile; the save and the return to the map still follow.
    if (levelNumber >= 0 && levelNumber < static_cast<int>(Profile::kLevelStatsCount)) {
        LevelStats& stats = profile.levelStats[static_cast<size_t>(levelNumber)];
        stats.passed = true;
        if (stats.stars <= 2) {
            const int manaBefore = profile.mana;
            // Three mana for each missing star: none so far gives 9, one gives 6 and two give 3. A
            // level that already has three stars earns nothing.
            const int mana = 9 - 3 * stats.stars;
            profile.mana += mana;
            DatabaseManager::instance().DeltaEvent(TQD::MANA, mana);
            if (PersistenceObject* app = PersistenceObject::instance()) {
                // The application object gets the mana and stars from before the pass, so this has
                // to come before the stars are set to 3.
                app->lastMana = manaBefore;
                app->lastPassedLevelWithNewStars = levelNumber;
                app->lastStarsOnPassedLevelWithNewStars = stats.stars;
            }
            stats.stars = 3;
        }
        // A level result like any other: the sync hears of it, or another device's profile
        // would take the pass back.
        DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
    }
    profiles.Save();
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene("Map");
    }
}

void GameController::AutoplayClicked() {
    autoplay = !autoplay;
}

// Replays the level's recorded game from its first swap. When Load finds none, autoplay is on all
// the same and AutoplayStep follows the board's tips.
void GameController::AutoplayWithQueueClicked() {
    autoplay = true;
    autoplayerQueue = AutoplayerQueue::Load(levelNumber);
    autoplayerQueueIndex = 0;
    autoplayerQueueTimestamp = static_cast<float>(engine().time().time());
    shouldChangeAutoplayerQueueTimestamp = false;
}

void GameController::AutoplayGiveUp() {
    // The mission page, when the window has one, takes the first press; the next gives up.
    if (auto* outOfMoves = ComponentOf<WindowOutOfMoves>(outOfMovesWindow);
        outOfMoves != nullptr && outOfMoves->isOpen()) {
        // Update calls this on each held frame, so a window is pressed only while it reports
        // itself open.
        outOfMoves->ContinueClicked();
    } else if (auto* gameOver = ComponentOf<WindowGameOver>(gameOverWindow);
               gameOver != nullptr && gameOver->isOpen()) {
        gameOver->ContinueClicked();
    }
}

// Makes at most one swap per call. Update gets here only with a settled board, no token in flight
// and neither a win nor a loss found in this frame.
void GameController::AutoplayStep() {
    BoardController* board = Board();
    if (board == nullptr) {
        return;
    }
    if (!autoplayerQueue) {
        // Without a recorded game the board's own tip is played; if it has none, the step does
        // nothing and the next one asks again.
        if (const auto tip = board->GetTipPositions()) {
            board->ForceSwap((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
        }
        return;
    }
    const std::optional<AutoplayerQueueElement> element =
        autoplayerQueue->Get(autoplayerQueueIndex);
    if (!element) {
        // The recording has been played to its end. Autoplay goes off together with the list,
        // because an empty list alone would send the next step on to the board's tips.
        autoplayerQueue.reset();
        autoplay = false;
        return;
    }
    const auto now = static_cast<float>(engine().time().time());
    // The element's wait counts from the first settled frame after the previous swap.
    if (shouldChangeAutoplayerQueueTimestamp) {
        autoplayerQueueTimestamp = now;
        shouldChangeAutoplayerQueueTimestamp = false;
    }
    // The delay is in milliseconds and the clock in seconds, so a delay of 1500 waits 1.5 s. One
    // of 0 swaps on the first settled frame.
    if (now >= autoplayerQueueTimestamp + static_cast<float>(element->delay) / 1000.0f) {
        ++autoplayerQueueIndex;
        // Makes the next step restart the clock; the time the board needs for this swap is
        // therefore not taken off the next wait.
        shouldChangeAutoplayerQueueTimestamp = true;
        // In a recorded cell x is the row and y the column, the same order the tip's r and c are
        // passed in above.
        board->ForceSwap(element->tile1.x, element->tile1.y, element->tile2.x, element->tile2.y);
    }
}

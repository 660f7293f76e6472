#include "level/GameController.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "app/Fader.h"
#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "board/BoardController.h"
#include "common/Constans.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "level/LevelDefinition.h"
#include "level/captions/CounterCaption.h"
#include "level/objectives/ObjectiveCharger.h"
#include "level/tutorial/Tutorial.h"

namespace {
engine::Ref<GameController> current;
}

int GameController::musicNumber = 0;
int GameController::finisherMovesAtOneCycle = 5;
int GameController::finisherMinMovesAtOneCycle = 3;

namespace {
constexpr int kCoinsPerCoinChip = 5;
// The first digit of the countdown comes a little sooner than the others.
constexpr double kFirstCountdownDelay = 0.25;
constexpr double kCountdownDelay = 0.35;
constexpr double kLastDigitFadeDelay = 0.6;
}  // namespace

GameController* GameController::instance() {
    return current.get();
}

engine::GameObject* GameController::CreateObject(engine::Engine& engine) {
    RegisterTemplates(engine);
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("GameController");
    auto* controller = object->AddComponent<GameController>();
    controller->objectiveChargerTemplate = "Level/ObjectiveCharger";
    controller->pointsCaptionTemplate = "Level/PointsCaption";
    controller->praiseCaptionTemplate = "Level/PraiseCaption";
    controller->coinCaptionTemplate = "Level/CoinCaption";
    controller->counterCaptionTemplate = "Level/CounterCaption";
    return object;
}

void GameController::Created() {
    current = this;
}

void GameController::OnDestroy() {
    if (current.get() == this) {
        current = nullptr;
    }
}

BoardController* GameController::Board() const {
    return BoardController::instance();
}

// --- Level start -------------------------------------------------------------------------------

void GameController::StartLevel(const LevelDefinition& level, int number) {
    levelNumber = number;
    const std::array<const std::array<int32_t, 2>*, 3> slots = {
        &level.objective1, &level.objective2, &level.objective3};
    for (size_t i = 0; i < slots.size(); ++i) {
        objectivesState[i] = {(*slots[i])[0], (*slots[i])[1]};
    }
    stars = {level.star1, level.star2, level.star3};
    moves = std::max(level.moves, 0);
    points = 0;
    shortFinisher = level.shortFinisher;

    if (BoardController* board = Board()) {
        board->SetDim(level.boardDim);
        board->CreateBoard();
        board->LoadBoard(level);
        // Green tiles the level paints itself count as collected.
        const int green = board->GetGreenTilesCount();
        for (ObjectiveState& slot : objectivesState) {
            if (slot.id == static_cast<int>(OBJECTIVE_ID::GREEN_TILES)) {
                slot.count -= green;
            }
        }
    }

    lockUpdate = false;
    finishLevelStep = 0;
    startLevelStep = -1;
    objectiveChargersCount = 0;
    time = static_cast<int>(engine().time().time());
    RestartIdleTimers();

    if (SoundManager* sound = SoundManager::instance()) {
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
    // A level is a good moment to learn whether another device moved the profile on.
    DatabaseManager::instance().mustCheckProfileOnServer = true;
    if (const LocalizationManager* texts = LocalizationManager::instance()) {
        for (std::string& word : captionsTexts) {
            word = texts->LocalizeString(word);
        }
    }
}

void GameController::RestartIdleTimers() {
    const auto now = static_cast<float>(engine().time().realtimeSinceStartup());
    tipTimer = now;
    pwpReminderTimer = now;
}

// --- Frame ---------------------------------------------------------------------------------------

void GameController::Update() {
    BoardController* board = Board();
    const bool busy = board != nullptr && board->busy;
    // The level counts as started once the scene's curtain has opened.
    if (startLevelStep < 0) {
        const Fader* curtain = Fader::instance();
        if (curtain == nullptr || curtain->FadedOut()) {
            startLevelStep = 0;
            RestartIdleTimers();
        }
    }
    // Any press, on the board or on a button, shows the player is there: the idle help waits.
    if (engine().input().pointerPressed() || busy) {
        RestartIdleTimers();
    }
    if (lockUpdate) {
        return;
    }
    // The countdown stays while the board reshuffles and goes once it has settled.
    if (!busy) {
        if (CounterCaption* caption = counterCaption.get()) {
            engine().Destroy(&caption->gameObject());
        }
        counterCaption = nullptr;
    }
    if (finishLevelStep >= 1) {
        return;  // the bonus phase comes with its own piece of work
    }
    if (!busy && IsAllObjectivesAchieved()) {
        finishLevelStep = 1;
        if (shortFinisher && board != nullptr) {
            board->EnableControlledCreators();
        }
        return;
    }
    if (busy || objectiveChargersCount != 0) {
        return;
    }
    if (moves == 0) {
        // The out-of-moves window opens here once it exists; the level halts either way.
        ++outOfMovesCount;
        if (engine::GameObject* window = outOfMovesWindow.get()) {
            window->SetActive(true);
        }
        lockUpdate = true;
        return;
    }
    if (board != nullptr && board->ShuffledMoreThan10Times()) {
        // Ten reshuffles in a row without a move: the level is lost.
        LogLevelFailed();
        if (board->IsChipOnBoard(static_cast<int>(CHIP_ID::COIN))) {
            AnalyticsManager::LogCustomCoinNotCollected();
        }
        if (engine::GameObject* window = gameOverWindow.get()) {
            window->SetActive(true);
        }
        lockUpdate = true;
        return;
    }
    if (startLevelStep == 0 && finishLevelStep == 0) {
        CheckBoostersAndPwpToolTip();
        CheckMoveTip();
    }
}

// --- Queries -------------------------------------------------------------------------------------

bool GameController::IsAllObjectivesAchieved() const {
    return std::all_of(objectivesState.begin(), objectivesState.end(),
                       [](const ObjectiveState& slot) { return slot.Met(); });
}

int GameController::CountStars() const {
    if (points >= stars[2]) {
        return 3;
    }
    if (points >= stars[1]) {
        return 2;
    }
    return points >= stars[0] ? 1 : 0;
}

// The level-failed values: the level, its points, how long it ran in whole seconds, the stars
// reached, what each objective slot still wanted (-1 for an empty slot), the powerups used,
// the extra moves taken and the moves spent.
void GameController::LogLevelFailed() const {
    std::array<int, 3> left{};
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = objectivesState[i].id >= 1 ? objectivesState[i].count : -1;
    }
    const int duration = static_cast<int>(engine().time().time()) - time;
    AnalyticsManager::LogLevelFailed(levelNumber, points, duration, CountStars(), left[0], left[1],
                                     left[2], powerupUsesCount, add5MovesCount, movesSpent);
}

bool GameController::AnyWindowActive() const {
    const auto on = [](const engine::Ref<engine::GameObject>& object) {
        return object.get() != nullptr && object->activeInHierarchy();
    };
    return on(outOfMovesWindow) || on(gameOverWindow) || on(rewardWindow);
}

engine::Vector3 GameController::GetThiefChargerStartPosition() const {
    const auto& start = guiMode != GUI_MODE::PORTRAIT ? thiefChargerStartPositionLandscape
                                                      : thiefChargerStartPositionPortrait;
    return start.get() != nullptr ? start->transform().position() : engine::Vector3{};
}

ObjectiveState GameController::GetObjectiveState(int n) const {
    if (n < 0 || n >= static_cast<int>(objectivesState.size())) {
        return {};
    }
    return objectivesState[static_cast<size_t>(n)];
}

bool GameController::FruitsObjectiveAchieved() const {
    return !IsObjectiveOfTypeActive(static_cast<int>(OBJECTIVE_ID::FRUITS));
}

bool GameController::IsObjectiveOfTypeActive(int objectiveId) const {
    return std::any_of(objectivesState.begin(), objectivesState.end(),
                       [objectiveId](const ObjectiveState& slot) {
                           return slot.id == objectiveId && slot.count > 0;
                       });
}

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

// --- Moves ---------------------------------------------------------------------------------------

void GameController::DecraseMoves(bool byUser) {
    if (moves == 0) {
        return;
    }
    if (byUser) {
        ++movesSpent;
    }
    --moves;
    tutorialFlag_matchMaked = true;
    wasFirstMove = true;
    shuldAnimateChips = true;
}

void GameController::StoleMove() {
    if (moves > 0) {
        --moves;
    }
}

void GameController::IncraseMoves() {
    ++moves;
}

// --- Objectives and points
// -------------------------------------------------------------------------

void GameController::CheckObjective(int id, engine::Vector3 position, engine::Vector3 scale,
                                    int param) {
    if (id >= 101 && id <= 399) {
        id %= 100;
    }
    if (id >= 1 && id <= 6) {
        ++stats_destroyedChips[static_cast<size_t>(id - 1)];
    }
    for (const ObjectiveState& slot : objectivesState) {
        if (slot.id != id || slot.count <= 0) {
            continue;
        }
        engine::GameObject* token =
            engine().Instantiate(objectiveChargerTemplate, {position.x, position.y, -58.0f});
        if (token == nullptr) {
            continue;
        }
        token->transform().SetLocalScale(scale);
        // The slot widgets come with the level display; until then tokens fly to the origin.
        const engine::Vector3 target{0.0f, 0.0f, -58.0f};
        engine::Ref<GameController> self = this;
        if (auto* charger = token->GetComponent<ObjectiveCharger>()) {
            charger->Initialize(
                slot.id, target,
                [self](int landed) {
                    if (GameController* controller = self.get()) {
                        controller->ChargeObjective(landed);
                    }
                },
                param);
            ++objectiveChargersCount;
        }
    }
}

void GameController::ChargeObjective(int id) {
    --objectiveChargersCount;
    for (ObjectiveState& slot : objectivesState) {
        if (slot.id == id && slot.count >= 1) {
            --slot.count;
        }
    }
}

void GameController::IncreaseObjective(int id) {
    for (ObjectiveState& slot : objectivesState) {
        if (slot.id == id) {
            ++slot.count;
        }
    }
}

void GameController::IncreasePoints(int value) {
    points += value;
    for (ObjectiveState& slot : objectivesState) {
        if (slot.id == static_cast<int>(OBJECTIVE_ID::POINTS) && slot.count > 0) {
            slot.count = std::max(slot.count - value, 0);
        }
    }
}

// --- Captions, coins, hints
// ------------------------------------------------------------------------

engine::GameObject* GameController::MakeBoardCaption(const std::string& templateName,
                                                     engine::Vector3 at) {
    BoardController* board = Board();
    engine::GameObject* caption =
        engine().Instantiate(templateName, board != nullptr ? &board->transform() : nullptr);
    if (caption != nullptr) {
        caption->transform().SetLocalPosition(at);
        caption->transform().SetLocalScale(1.0f);
    }
    return caption;
}

void GameController::GeneratePointsCaption(int value, engine::Vector3 position, int chipId) {
    (void)chipId;  // the caption's colours by chip come with the level display
    if (engine::GameObject* caption =
            MakeBoardCaption(pointsCaptionTemplate, {position.x, position.y + 0.5f, -60.0f})) {
        if (auto* label = caption->GetComponentInChildren<engine::TextLabel>()) {
            label->SetText(std::to_string(value));
        }
        engine().Destroy(caption, 1.0);
    }
    IncreasePoints(value);
}

void GameController::GenerateCaption() {
    if (engine::GameObject* caption =
            MakeBoardCaption(praiseCaptionTemplate, {0.0f, 1.0f, -50.0f})) {
        if (auto* label = caption->GetComponentInChildren<engine::TextLabel>()) {
            const int word = engine().random().Range(0, static_cast<int>(captionsTexts.size()));
            label->SetText(captionsTexts[static_cast<size_t>(word)]);
        }
        engine().Destroy(caption, 1.5);
    }
    if (SoundManager* sound = SoundManager::instance()) {
        const int clip = engine().random().Range(0, static_cast<int>(sound->caption.size()));
        sound->PlaySound(sound->caption[static_cast<size_t>(clip)], true);
    }
}

void GameController::GenerateCounterCaption(int number) {
    StartRoutine(ShowCounterCaption(number));
}

engine::Routine GameController::ShowCounterCaption(int number) {
    co_await engine::WaitSeconds(number == 5 ? kFirstCountdownDelay : kCountdownDelay);
    if (counterCaption.get() == nullptr) {
        if (engine::GameObject* object =
                MakeBoardCaption(counterCaptionTemplate, {0.0f, 1.0f, -50.0f})) {
            counterCaption = object->GetComponent<CounterCaption>();
        }
    }
    if (CounterCaption* caption = counterCaption.get()) {
        caption->Set(number);
    }
    if (number == 1) {
        StartRoutine(FadeOutCounterCaption());
    }
}

engine::Routine GameController::FadeOutCounterCaption() {
    co_await engine::WaitSeconds(kLastDigitFadeDelay);
    if (CounterCaption* caption = counterCaption.get()) {
        caption->FadeOut();
    }
}

void GameController::MakeCoinsCharger(engine::Vector3 position) {
    ProfileManager& profiles = ProfileManager::instance();
    profiles.profile.coins += kCoinsPerCoinChip;
    profiles.Save();
    DatabaseManager::instance().DeltaEvent(TQD::COINS, kCoinsPerCoinChip);
    if (engine::GameObject* caption =
            MakeBoardCaption(coinCaptionTemplate, {position.x, position.y, -10.0f})) {
        engine().Destroy(caption, 2.0);
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->claimReward, true);
    }
    AnalyticsManager::LogCustomCoinCollected();
    AnalyticsManager::LogClaimCoinReward(kCoinsPerCoinChip);
}

void GameController::ShortMoveTipTime() {
    tipShowTime = static_cast<float>(Constans::secondsForTipShort);
}

void GameController::LongMoveTipTime() {
    tipShowTime = static_cast<float>(Constans::secondsForTip);
}

void GameController::CheckMoveTip() {
    const auto now = static_cast<float>(engine().time().realtimeSinceStartup());
    if (now - tipTimer <= tipShowTime) {
        return;
    }
    tipTimer = now;
    BoardController* board = Board();
    if (board == nullptr || board->tipShowed || TutorialAnyTipActive() || AnyWindowActive()) {
        return;
    }
    if (!board->busy) {
        board->ShowTip();
    }
}

void GameController::CheckBoostersAndPwpToolTip() {
    if (!shuldCheckBoostersOnStartup || !TutorialAllTipsDone()) {
        return;
    }
    // Chosen boosters are paid here once the level's start windows exist; without any the
    // check only ends the wait that the praise caption keeps.
    shuldCheckBoostersOnStartup = false;
}

// The bonus phase after a won level and the level's result: the moves left turn into specials
// on the board in waves of sparks, every special on the board goes off after each wave, and the
// win is written into the profile before the level summary opens.
#include <algorithm>

#include "app/AnalyticsManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "board/BoardController.h"
#include "common/ChipId.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "level/GameController.h"
#include "level/buttons/SkipFinisherButton.h"
#include "level/objectives/FinisherCharger.h"
#include "level/windows/WindowLevelSummary.h"

namespace {

// The level-complete caption has played this share of its clip when the skip button comes.
constexpr float kCaptionShareBeforeSkip = 0.8f;
constexpr const char* kLevelCompleteClip = "levelComplete";
constexpr double kMuteMusicSeconds = 2.5;
// Sparks of one wave leave this far apart; the board fires this long after the last landed.
constexpr int kSparkIntervalMs = 250;
constexpr int kFireAfterWaveMs = 500;
constexpr float kSparkDepth = -50.0f;

}  // namespace

void GameController::UpdateFinishLevel() {
    BoardController* board = Board();
    switch (finishLevelStep) {
        case 1: {
            pointsBeforeFinisher = points;
            movesBeforeFinisher = moves;
            finishLevelStep = 2;
            if (engine::GameObject* caption = levelCompletedCaption.get()) {
                caption->SetActive(true);
            }
            // The caption's clip plays as it comes on; one set not to start by itself is
            // started here, or the phase would wait for it for ever.
            if (engine::Animation* clip = levelComlpetedCaptionAnimationState.get();
                clip != nullptr && clip->GetClip(kLevelCompleteClip) != nullptr &&
                !clip->IsPlaying(kLevelCompleteClip)) {
                clip->Play(kLevelCompleteClip);
            }
            if (SoundManager* sound = SoundManager::instance()) {
                if (ProfileManager::instance().profile.soundEnabled) {
                    sound->MuteActMusicForSeconds(kMuteMusicSeconds);
                }
                sound->PlaySound(sound->levelCompleted, true);
            }
            break;
        }
        case 2: {
            // A level without its caption (played headless) has nothing to wait for.
            const engine::Animation* caption = levelComlpetedCaptionAnimationState.get();
            const bool captionDone = caption == nullptr ||
                                     caption->GetClip(kLevelCompleteClip) == nullptr ||
                                     (caption->clip() == kLevelCompleteClip &&
                                      caption->normalizedTime() > kCaptionShareBeforeSkip);
            if (captionDone) {
                finishLevelStep = 3;
                if (engine::GameObject* button = skipFinisherButton.get()) {
                    button->SetActive(true);
                }
            }
            break;
        }
        case 3: {
            if (board != nullptr && board->busy) {
                break;
            }
            if (boom) {
                if (finisherChargersCount != 0) {
                    break;
                }
                boomPer = Library::UpdatePer(boomPer, 1.0f,
                                             Library::TimeToPerStep(kFireAfterWaveMs, 60.0f));
                if (boomPer < 1.0f) {
                    break;
                }
                boom = false;
                // A wave that found no free plain chip, on a board with no special left to
                // make room, would find none the next time either: the rest of the phase is
                // estimated as if the player had skipped it (nobody tapped, so no report).
                const bool anySpecial = board != nullptr && board->AnyPowerupOnBoard();
                if (waveSparks_ == 0 && !anySpecial && !skipFinisher) {
                    skipFinisher = true;
                    HideSkipFinisherButton();
                }
                if (!skipFinisher && board != nullptr) {
                    board->ActivateAllPowerups();
                }
            } else if (skipFinisher) {
                finishLevelStep = 4;
            } else if (moves > 0) {
                StartFinisherWave();
            } else if (board == nullptr || !board->AnyPowerupOnBoard()) {
                finishLevelStep = 4;
            } else {
                board->ActivateAllPowerups();
            }
            break;
        }
        case 4:
            FinishLevel();
            break;
        default:
            break;
    }
}

// One wave: all the moves left when fewer than the smallest wave would remain after a full
// one, else a full wave. A cell the board could not find launches nothing in its time slot.
void GameController::StartFinisherWave() {
    const int size = moves - finisherMovesAtOneCycle < finisherMinMovesAtOneCycle
                         ? moves
                         : finisherMovesAtOneCycle;
    BoardController* board = Board();
    const std::vector<std::optional<TilePosition>> tiles =
        board != nullptr ? board->GetTilesForFinisher(size)
                         : std::vector<std::optional<TilePosition>>();
    waveSparks_ = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) {
            continue;
        }
        ++finisherChargersCount;
        ++waveSparks_;
        StartRoutine(MakeFinisherCharger(static_cast<int>(i) * kSparkIntervalMs, *tiles[i]));
    }
    boom = true;
    boomPer = 0.0f;
}

void GameController::FinishLevel() {
    if (skipFinisher) {
        if (BoardController* board = Board()) {
            const BoardController::SkippedFinisher rest =
                board->CalculatePointsAfterSkipFinisher(moves);
            stats_firedSuperAnimals += rest.firedSpecials;
            stats_firedRainbows += rest.rainbows;
            for (size_t i = 0; i < stats_destroyedChips.size(); ++i) {
                stats_destroyedChips[i] += rest.chipsByColour[i];
            }
            IncreasePointsImmediately(rest.points);
        }
        UpdateMoves(0);
    } else {
        HideSkipFinisherButton();
    }
    finishLevelStep = 5;
    UpdateProfile();
    if (WindowLevelSummary* summary = levelSummaryScript.get()) {
        const Profile& profile = ProfileManager::instance().profile;
        LevelStats stats;
        if (levelNumber >= 0 && levelNumber < static_cast<int>(Profile::kLevelStatsCount)) {
            stats = profile.levelStats[static_cast<size_t>(levelNumber)];
        }
        summary->Prepare(levelNumber, firstPass, lastStars, CountStars(), points, stats.bestScore,
                         stats.stars, lastBestScore);
    }
    if (engine::GameObject* window = levelSummaryWindow.get()) {
        window->SetActive(true);
    }
}

void GameController::HideSkipFinisherButton() {
    if (engine::GameObject* object = skipFinisherButton.get()) {
        if (auto* button = object->GetComponent<SkipFinisherButton>()) {
            button->Hide();
        } else {
            object->SetActive(false);
        }
    }
}

engine::Vector3 GameController::FinisherStartPosition() const {
    const engine::Ref<engine::GameObject>* start = nullptr;
    if (guiMode == GUI_MODE::PORTRAIT) {
        start = &finisherStartPositionPortrait;
    } else if (guiMode == GUI_MODE::LANDSCAPE_NARROW) {
        start = &finisherStartPositionLandscape;
    }
    return start != nullptr && start->get() != nullptr ? (*start)->transform().position()
                                                       : engine::Vector3{};
}

engine::Routine GameController::MakeFinisherCharger(int delay, TilePosition tilePosition) {
    co_await engine::WaitSeconds(static_cast<double>(delay) / 1000.0);
    // The moves counter counts down as the sparks leave.
    DecraseMoves(false);
    const engine::Vector3 start = FinisherStartPosition();
    BoardController* board = Board();
    engine::GameObject* spark =
        engine().Instantiate(finisherChargerTemplate, {start.x, start.y, kSparkDepth});
    auto* charger = spark != nullptr ? spark->GetComponent<FinisherCharger>() : nullptr;
    if (charger == nullptr || board == nullptr) {
        // Nothing to fly (a level without its display): the spark is home at once.
        if (spark != nullptr) {
            engine().Destroy(spark);
        }
        FinisherChargerEnd(tilePosition.r, tilePosition.c, tilePosition.param);
        co_return;
    }
    board->PinToBoard(*spark);
    spark->transform().SetLocalScale(1.0f);
    engine::Ref<GameController> self = this;
    charger->Initialize(tilePosition.r, tilePosition.c, tilePosition.param,
                        {tilePosition.position.x, tilePosition.position.y, kSparkDepth},
                        [self](int r, int c, int pwp) {
                            if (GameController* controller = self.get()) {
                                controller->FinisherChargerEnd(r, c, pwp);
                            }
                        });
}

void GameController::FinisherChargerEnd(int r, int c, int pwp) {
    --finisherChargersCount;
    if (BoardController* board = Board()) {
        board->MakePowerupOnChip(r, c, pwp);
    }
}

void GameController::SkipFinisherClicked() {
    if (skipFinisher) {
        return;
    }
    skipFinisher = true;
    HideSkipFinisherButton();
    AnalyticsManager::LogSkipFinisherTapped();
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

void GameController::UpdateProfile() {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    const int newStars = CountStars();
    // A level number the table has no row for (a board played by a tool) writes nothing.
    LevelStats scratch;
    LevelStats& stats =
        levelNumber >= 0 && levelNumber < static_cast<int>(Profile::kLevelStatsCount)
            ? profile.levelStats[static_cast<size_t>(levelNumber)]
            : scratch;
    firstPass = !stats.passed;
    const double now = engine().time().time();
    lastStars = stats.stars;
    lastBestScore = stats.bestScore;
    const int manaBefore = profile.mana;
    stats.passed = true;
    if (newStars > stats.stars) {
        const int mana = (newStars - stats.stars) * Constans::manaPerStar;
        profile.mana += mana;
        DatabaseManager::instance().DeltaEvent(TQD::MANA, mana);
        stats.stars = newStars;
        // What the map flies and walks once it starts.
        if (PersistenceObject* app = PersistenceObject::instance()) {
            app->lastMana = manaBefore;
            app->lastPassedLevelWithNewStars = levelNumber;
            app->lastStarsOnPassedLevelWithNewStars = lastStars;
        }
    }
    if (stats.bestScore < points) {
        stats.bestScore = points;
    }
    profiles.Save();
    DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
    const int duration = static_cast<int>(now) - time;
    AnalyticsManager::LogLevelCompleted(levelNumber, firstPass, stats.attempts + 1,
                                        pointsBeforeFinisher, points, movesBeforeFinisher, duration,
                                        newStars, powerupUsesCount, add5MovesCount, movesSpent,
                                        profile.GetMaxLevel() + 1, profile.coins);
    AnalyticsManager::LogLevelCompletedAfterHours(levelNumber, firstPass);
    if (BoardController* board = Board();
        board != nullptr && board->IsChipOnBoard(static_cast<int>(CHIP_ID::COIN))) {
        AnalyticsManager::LogCustomCoinNotCollected();
    }
}

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"
#include "level/ObjectiveState.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
struct LevelDefinition;
class BoardController;
class CounterCaption;

// The controller of one level: its moves, points, star thresholds and three objective slots,
// the start and finish steps, and the per-level counters for missions and analytics. The
// board reports every spent move, objective hit and point gain here and asks whether the
// level has started or finished; the controller acts only on a settled board.
//
// What is here so far is what the board calls and the level's start; the display, the bonus
// phase, the windows, the tutorial and the boosters arrive with their own pieces of work.
class GameController : public engine::Behaviour {
public:
    // The controller of the loaded level scene, or null.
    static GameController* instance();
    // A scene object "GameController" with its templates set.
    static engine::GameObject* CreateObject(engine::Engine& engine);
    static void RegisterTemplates(engine::Engine& engine);

    // Which of the three level tracks plays next; runs on across levels.
    static int musicNumber;

    // --- Templates ----------------------------------------------------------------------
    std::string objectiveChargerTemplate;
    std::string pointsCaptionTemplate;
    std::string praiseCaptionTemplate;
    std::string coinCaptionTemplate;
    std::string counterCaptionTemplate;

    // --- State --------------------------------------------------------------------------
    bool shuldCheckBoostersOnStartup = true;
    std::array<ObjectiveState, 3> objectivesState{};
    int moves = 0;
    int movesSpent = 0;
    int points = 0;
    std::array<int, 3> stars{};
    int finishLevelStep = 0;
    int startLevelStep = -1;
    int time = 0;
    int powerupUsesCount = 0;
    int add5MovesCount = 0;
    bool wasFirstMove = false;
    bool shortFinisher = false;
    bool skipFinisher = false;
    bool lockUpdate = false;
    int objectiveChargersCount = 0;
    float tipTimer = 0.0f;
    float tipShowTime = 20.0f;
    float pwpReminderTimer = 0.0f;
    int outOfMovesCount = 0;
    bool shuldAnimateChips = false;
    int levelNumber = 0;
    bool tutorialFlag_matchMaked = false;
    bool tutorialFlag_powerupSelected = false;
    bool tutorialFlag_powerupUsed = false;
    std::array<std::string, 6> captionsTexts{"Magical",    "Wizardry",   "Fairy",
                                             "Witchcraft", "Wild Magic", "Awesome"};
    bool isMissionActive = false;
    std::array<int, 6> stats_destroyedChips{};
    int stats_firedSuperAnimals = 0;
    int stats_firedRainbows = 0;
    // The reshuffle countdown while one shows.
    engine::Ref<CounterCaption> counterCaption;
    // The game-over window is switched on: ten reshuffles in a row found no move. The window
    // itself comes with the in-level windows; until then this stands for it.
    bool gameOverWindowActive = false;
    // The out-of-moves window is switched on: the last move is spent. Stands for the window
    // the same way.
    bool outOfMovesWindowActive = false;
    // Where thief tokens set off from; the level display will give it.
    engine::Vector3 thiefChargerStartPosition;

    // --- Level start ----------------------------------------------------------------------
    // The scene start's work on a level record: slots, stars, moves, the board built and
    // loaded, green tiles of the level counted, music.
    void StartLevel(const LevelDefinition& level, int number);

    // --- Queries --------------------------------------------------------------------------
    bool IsLevelStarted() const { return startLevelStep == 0; }
    bool IsLevelFinished() const { return finishLevelStep > 0; }
    bool IsLevelFinishedAndFinisherSkiped() const { return finishLevelStep > 0 && skipFinisher; }
    bool IsAllObjectivesAchieved() const;
    // The stars the points reach so far, 0 to 3.
    int CountStars() const;
    bool AnyWindowActive() const;
    bool WasFirstMove() const { return powerupUsesCount > 0 || wasFirstMove; }
    ObjectiveState GetObjectiveState(int n) const;
    bool FruitsObjectiveAchieved() const;
    bool IsObjectiveOfTypeActive(int objectiveId) const;
    engine::Vector3 GetThiefChargerStartPosition() const { return thiefChargerStartPosition; }
    // The level's tutorial forbids swaps on this cell; it has no tip pending.
    bool TutorialLockTile(int r, int c) const;
    bool TutorialAllTipsDone() const;
    bool TutorialAnyTipActive() const;

    // --- Moves ------------------------------------------------------------------------------
    void DecraseMoves(bool byUser);
    void StoleMove();
    void IncraseMoves();

    // --- Objectives and points ----------------------------------------------------------------
    // A piece that may count for an objective was destroyed at a world position.
    void CheckObjective(int id, engine::Vector3 position, engine::Vector3 scale, int param);
    void ChargeObjective(int id);
    void IncreaseObjective(int id);
    void IncreasePoints(int value);

    // --- Captions, coins, hints -----------------------------------------------------------------
    // A points number at a board position; every point earned on the board passes here.
    void GeneratePointsCaption(int value, engine::Vector3 position, int chipId);
    void GenerateCaption();
    // The countdown digit of the sixth to tenth reshuffle in a row (5 down to 1).
    void GenerateCounterCaption(int number);
    void MakeCoinsCharger(engine::Vector3 position);
    void ShortMoveTipTime();
    void LongMoveTipTime();
    // The board's move hint after `tipShowTime` seconds of a settled, untouched board.
    void CheckMoveTip();
    void CheckBoostersAndPwpToolTip();

protected:
    void Created() override;
    void Update() override;
    void OnDestroy() override;

private:
    BoardController* Board() const;
    engine::GameObject* MakeBoardCaption(const std::string& templateName, engine::Vector3 at);
    void RestartIdleTimers();
    void LogLevelFailed() const;
    engine::Routine ShowCounterCaption(int number);
    engine::Routine FadeOutCounterCaption();
};

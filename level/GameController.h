#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Enums.h"
#include "common/TilePosition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"
#include "level/AutoplayerQueue.h"
#include "level/ObjectiveState.h"

namespace engine {
class Animation;
class Engine;
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine
struct LevelDefinition;
class BoardController;
class CounterCaption;
class MovesPanel;
class Objective;
class PointsLabel;
class PointsProgress;
class PowerupButton;
class Star;
class Tutorial;
class UIOverlay;
class WindowActivateBoosters;
class WindowLevelSummary;

// The controller of one level in the level scene: its moves, points, star thresholds and three
// objective slots, the start and finish steps, the loss lock, and the per-level counters for
// missions and analytics. It builds the level when the scene starts, lays the screen out, and
// once a frame decides whether the level is won, lost or still being played. The board
// reports every spent move, objective hit and point gain here and asks whether the level has
// started or finished; the in-level windows give moves back.
//
// Its work is spread over a few files: GameController.cpp (start, frame, moves, objectives,
// points, queries), GameControllerFinish.cpp (the bonus phase and the level result),
// GameControllerLayout.cpp (the screen layout, backgrounds, objective and star placement) and
// GameControllerHelp.cpp (booster payment, move hints, powerup reminders, captions, coins).
class GameController : public engine::Behaviour {
public:
    // The controller of the loaded level scene, or null.
    static GameController* instance();
    // A scene object "GameController" with its templates set; the scene wires the rest.
    static engine::GameObject* CreateObject(engine::Engine& engine);
    static void RegisterTemplates(engine::Engine& engine);
    // The names the token and spark templates are registered under.
    static inline const std::string kObjectiveChargerTemplate = "Level/ObjectiveCharger";
    static inline const std::string kFinisherChargerTemplate = "Level/FinisherCharger";
    static inline const std::string kThiefChargerTemplate = "Level/ThiefCharger";

    // Which of the three level tracks plays next; runs on across levels.
    static int musicNumber;
    // The wave sizes of the bonus phase.
    static int finisherMovesAtOneCycle;
    static int finisherMinMovesAtOneCycle;

    // --- Scene-wired objects (set by the scene, never written by code) ------------------------
    engine::Ref<engine::GameObject> canvasBackground;
    engine::Ref<engine::ui::RectTransform> safeAreaUIContainer;
    engine::Ref<engine::ui::RectTransform> safeAreaUICoverLeft;
    engine::Ref<engine::ui::RectTransform> safeAreaUICoverRight;
    engine::Ref<engine::ui::RectTransform> safeAreaUICoverUp;
    engine::Ref<engine::ui::RectTransform> safeAreaUICoverDown;

    engine::Ref<engine::GameObject> mainPanelPortrait;
    engine::Ref<engine::GameObject> movesPortrait;
    engine::Ref<engine::GameObject> finisherStartPositionPortrait;
    engine::Ref<engine::GameObject> thiefChargerStartPositionPortrait;
    engine::Ref<engine::GameObject> pointsLabelPortrait;
    engine::Ref<engine::GameObject> pointsProgressPortrait;
    engine::Ref<engine::GameObject> starsAreaPortrait;
    std::array<engine::Ref<engine::GameObject>, 3> starsPortrait;
    engine::Ref<engine::GameObject> objectivesAreaPortrait;
    std::array<engine::Ref<engine::GameObject>, 3> objectivesPortrait;
    engine::Ref<engine::GameObject> powerupPanelPortrait;
    engine::Ref<engine::GameObject> powerupToolTipPortrait;
    engine::Ref<engine::GameObject> powerupToolTipPortraitFlip;
    engine::Ref<engine::GameObject> portraitBumperTop;
    engine::Ref<engine::GameObject> portraitBumperBottom;

    engine::Ref<engine::GameObject> mainPanelLandscape;
    engine::Ref<engine::GameObject> mainPanelContainerLandscape;
    engine::Ref<engine::GameObject> movesLandscape;
    engine::Ref<engine::GameObject> finisherStartPositionLandscape;
    engine::Ref<engine::GameObject> thiefChargerStartPositionLandscape;
    engine::Ref<engine::GameObject> pointsLabelLandscape;
    engine::Ref<engine::GameObject> pointsProgressLandscape;
    engine::Ref<engine::GameObject> starsAreaLandscape;
    std::array<engine::Ref<engine::GameObject>, 3> starsLandscape;
    engine::Ref<engine::GameObject> objectivesAreaLandscape;
    std::array<engine::Ref<engine::GameObject>, 3> objectivesLandscape;
    engine::Ref<engine::GameObject> powerupPanelLandscape;
    engine::Ref<engine::GameObject> powerupPanelContainerLandscape;
    engine::Ref<engine::GameObject> powerupToolTipLandscape;
    engine::Ref<engine::GameObject> landscapeBumperLeft;
    engine::Ref<engine::GameObject> landscapeBumperRight;

    // Templates.
    std::string objectiveChargerTemplate;
    std::string finisherChargerTemplate;
    std::string pointsCaptionTemplate;
    std::string praiseCaptionTemplate;
    std::string coinCaptionTemplate;
    std::string counterCaptionTemplate;
    std::string monsterCaptionTemplate;

    engine::Ref<engine::GameObject> uiOverlayGO;
    engine::Ref<engine::GameObject> levelSummaryWindow;
    engine::Ref<engine::GameObject> levelCompletedCaption;
    engine::Ref<engine::GameObject> outOfMovesWindow;
    engine::Ref<engine::GameObject> gameOverWindow;
    engine::Ref<engine::GameObject> settingsWindow;
    engine::Ref<engine::GameObject> rewardWindow;
    engine::Ref<engine::GameObject> cheatsConsole;
    engine::Ref<engine::GameObject> cheatsButton;
    engine::Ref<engine::GameObject> skipFinisherButton;
    std::array<engine::Ref<engine::GameObject>, 5> powerupButtonsPortrait;
    std::array<engine::Ref<engine::GameObject>, 5> powerupButtonsLandscape;
    engine::Ref<engine::GameObject> tutorial;
    // Coin and life icons of the currency panel, where mission rewards fly to.
    engine::Ref<engine::GameObject> coinsPanelCoin;
    engine::Ref<engine::GameObject> livesPanelLive;
    // Pays the mission thresholds a won level crossed (its MissionRewardsPopup), over the
    // windows.
    engine::Ref<engine::GameObject> missionRewardsPopup;

    // --- Widgets taken from the scene objects on creation (ResolveWidgets) -------------------
    std::array<engine::Ref<Objective>, 3> objectivesPortraitScript;
    std::array<engine::Ref<Objective>, 3> objectivesLandscapeScript;
    engine::Ref<MovesPanel> movesPortraitScript;
    engine::Ref<MovesPanel> movesLandscapeScript;
    engine::Ref<PointsLabel> pointsLabelPortraitScript;
    engine::Ref<PointsLabel> pointsLabelLandscapeScript;
    engine::Ref<PointsProgress> pointsProgressPortraitScript;
    engine::Ref<PointsProgress> pointsProgressLandscapeScript;
    std::array<engine::Ref<Star>, 3> starsPortraitScript;
    std::array<engine::Ref<Star>, 3> starsLandscapeScript;
    engine::Ref<UIOverlay> uiOverlay;
    engine::Ref<WindowLevelSummary> levelSummaryScript;
    // The animation of the level-complete caption that plays "levelComplete".
    engine::Ref<engine::Animation> levelComlpetedCaptionAnimationState;
    std::array<engine::Ref<PowerupButton>, 5> powerupButonsPortraitScript;
    std::array<engine::Ref<PowerupButton>, 5> powerupButonsLandscapeScript;
    engine::Ref<engine::GameObject> backgroundPortrait;
    engine::Ref<engine::GameObject> backgroundLandscape;
    // The level's monster avatar ("MonstersAvatars/<name>"), empty without a monster.
    std::string monsterSprite;
    // The reshuffle countdown while one shows.
    engine::Ref<CounterCaption> counterCaption;
    engine::Ref<WindowActivateBoosters> windowActivateBoostersScript;
    engine::Ref<Tutorial> tutorialScript;

    // --- State --------------------------------------------------------------------------
    bool shuldCheckBoostersOnStartup = true;
    std::array<ObjectiveState, 3> objectivesState{};
    int moves = 0;
    int movesSpent = 0;
    int points = 0;
    std::array<int, 3> stars{};
    int finishLevelStep = 0;
    int startLevelStep = -1;
    int lastStars = 0;
    int lastBestScore = 0;
    bool firstPass = false;
    int pointsBeforeFinisher = 0;
    int movesBeforeFinisher = 0;
    int time = 0;
    int powerupUsesCount = 0;
    int add5MovesCount = 0;
    bool wasFirstMove = false;
    bool shortFinisher = false;
    bool skipFinisher = false;
    engine::Vector2 lastScreenSize;
    GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    bool lockUpdate = false;
    int objectiveChargersCount = 0;
    int finisherChargersCount = 0;
    bool boom = false;
    float boomPer = 0.0f;
    bool autoplay = false;
    float tipTimer = 0.0f;
    float tipShowTime = 20.0f;
    float pwpReminderTimer = 0.0f;
    bool pwpReminderPlaying = false;
    bool pwpToolTipShown = false;
    int outOfMovesCount = 0;
    bool shuldAnimateChips = false;
    int levelNumber = 0;
    bool tutorialFlag_matchMaked = false;
    bool tutorialFlag_powerupSelected = false;
    bool tutorialFlag_powerupUsed = false;
    std::optional<AutoplayerQueue> autoplayerQueue;
    int autoplayerQueueIndex = 0;
    float autoplayerQueueTimestamp = 0.0f;
    bool shouldChangeAutoplayerQueueTimestamp = false;
    std::array<std::string, 6> captionsTexts{"Magical",    "Wizardry",   "Fairy",
                                             "Witchcraft", "Wild Magic", "Awesome"};
    bool isMissionActive = false;
    // The level record's three objectives ([id, count]) and its monster kind as the level
    // began: the out-of-moves window shows what is still missing of them.
    std::array<std::array<int32_t, 2>, 3> levelObjectives{};
    int levelMonsterId = 0;
    std::array<int, 6> stats_destroyedChips{};
    int stats_firedSuperAnimals = 0;
    int stats_firedRainbows = 0;

    // --- Scene start ----------------------------------------------------------------------
    // The scene start's 21 steps on a level record: slots, stars, moves, the board built and
    // loaded, the layout, music, analytics.
    void StartLevel(const LevelDefinition& level, int number);

    // --- Queries --------------------------------------------------------------------------
    bool IsLevelStarted() const { return startLevelStep == 0; }
    bool IsLevelFinished() const { return finishLevelStep > 0; }
    bool IsLevelFinishedAndFinisherSkiped() const { return finishLevelStep > 0 && skipFinisher; }
    bool IsAllObjectivesAchieved() const;
    bool AnyWindowActive() const;
    bool WasFirstMove() const { return powerupUsesCount > 0 || wasFirstMove; }
    ObjectiveState GetObjectiveState(int n) const;
    bool FruitsObjectiveAchieved() const;
    bool IsObjectiveOfTypeActive(int objectiveId) const;
    engine::Vector3 GetThiefChargerStartPosition() const;
    engine::Vector3 GetCoinsIconPosition() const;
    engine::Vector3 GetLivesIconPosition() const;
    // The level's tutorial, as the board and the buttons ask it.
    bool TutorialLockTile(int r, int c) const;
    bool TutorialLockPowerup(int id) const;
    bool TutorialAllTipsDone() const;
    bool TutorialAnyTipActive() const;

    // --- Moves ------------------------------------------------------------------------------
    void DecraseMoves(bool byUser);
    void StoleMove();
    void IncraseMoves();
    void GetFreeMoves(int count);
    void MovesBought(int count);
    void MovesBought2(int count);
    void UpdateMoves(int count);

    // --- Objectives and points ----------------------------------------------------------------
    // A piece that may count for an objective was destroyed at a world position.
    void CheckObjective(int id, engine::Vector3 position, engine::Vector3 scale, int param);
    void ChargeObjective(int id);
    void IncreaseObjective(int id);
    void IncreasePoints(int value);
    void IncreasePointsImmediately(int value);
    void UpdatePoints(int count);

    // --- Powerup buttons ------------------------------------------------------------------
    void UpdatePowerupButtons();
    void RefreshPowerupButtons();
    void DeselectPowerupButtons();
    int ActiveHandPowerupId() const;
    void AfterProfileMerge(bool powerupsChanged, bool levelsProgressUpdate);
    void MenuClicked();

    // --- Developer hooks --------------------------------------------------------------------
    void CheatsClicked();
    void CloseCheatsConsoleClicked();
    void TriggerCheat(CHEAT_CODE code);
    void WinCheat2();
    void AutoplayClicked();
    void AutoplayWithQueueClicked();

    // --- Bonus phase and level result (GameControllerFinish.cpp) ------------------------------
    void UpdateFinishLevel();
    engine::Routine MakeFinisherCharger(int delay, TilePosition tilePosition);
    void FinisherChargerEnd(int r, int c, int pwp);
    void SkipFinisherClicked();
    // The stars the points reach so far, 0 to 3.
    int CountStars() const;
    void UpdateProfile();

    // --- Layout (GameControllerLayout.cpp) ------------------------------------------------------
    void Resize();
    bool CheckScreenResolutionChange();
    void PositionObjectives();
    void PositionStars();
    void LoadBackground();
    void UnloadBackground();
    void LoadMonsterSprite(const LevelDefinition& level);

    // --- Help, captions and coins (GameControllerHelp.cpp) --------------------------------------
    void CheckBoostersAndPwpToolTip();
    void ShowPwpTooltip();
    void HidePwpToolTip();
    void CheckPowerupReminder();
    void ShowPwpReminder();
    void HidePwpReminder();
    // The board's move hint after `tipShowTime` seconds of a settled, untouched board.
    void CheckMoveTip();
    void ShortMoveTipTime();
    void LongMoveTipTime();
    void ResetTipTimer();
    void ResetPwpReminderTimer();
    void CheckChipsAnimations();
    engine::Routine CheckChipsBlinkAnimations();
    // A points number at a board position; every point earned on the board passes here.
    void GeneratePointsCaption(int value, engine::Vector3 position, int chipId);
    void GenerateCaption();
    // The countdown digit of the sixth to tenth reshuffle in a row (5 down to 1).
    void GenerateCounterCaption(int number);
    void GenerateMonsterCaption(const std::string& text, int time);
    void MakeCoinsCharger(engine::Vector3 position);
    engine::Vector3 GetPowerupButtonPosition(int id) const;
    void IncreasePowerupUses() { ++powerupUsesCount; }
    void LogPowerupUse(int id) const;
    void LogPowerupBought(int id, int count, int price) const;
    void LogBoosterUse(int id) const;

protected:
    void Created() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What a lost level reports, in the order the report takes them.
    struct LevelFailedValues {
        int levelNumber = 0;
        int points = 0;
        int time = 0;
        int stars = 0;
        std::array<int, 3> left{};  // per slot; -1 for an empty one
        int powerupUsesCount = 0;
        int add5MovesCount = 0;
        int movesSpent = 0;
    };

    BoardController* Board() const;
    // Takes the widgets from the scene-wired objects.
    void ResolveWidgets();
    engine::GameObject* MakeBoardCaption(const std::string& templateName, engine::Vector3 at);
    void RestartIdleTimers();
    LevelFailedValues FailedValues() const;
    void LogLevelFailed() const;
    void AutoplayStep();
    // Under autoplay a lost level is given up as a player gives it up: through the open loss
    // window's own continue button.
    void AutoplayGiveUp();
    // Both layouts' widgets of a slot show its count.
    void ShowObjective(size_t slot);
    // Where a token for the slot lands: its widget in the current layout.
    engine::Vector3 ObjectiveTarget(size_t slot) const;
    float PointsProgressValue() const;
    void ShowPoints(bool immediately);
    void ShowStars(bool immediately);
    // The bonus phase's steps.
    void StartFinisherWave();
    void FinishLevel();
    engine::Vector3 FinisherStartPosition() const;
    void HideSkipFinisherButton();
    // The powerup buttons a tooltip or a reminder may point at (read on the landscape ones).
    std::vector<int> UnlockedPowerupButtons() const;
    void SwitchPwpToolTips(bool on);
    engine::Routine ShowCounterCaption(int number);
    engine::Routine FadeOutCounterCaption();

    engine::RoutineId blinkRoutine_ = 0;
    // Sparks the running bonus wave launched.
    int waveSparks_ = 0;
};

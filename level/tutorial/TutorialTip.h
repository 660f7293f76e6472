#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Enums.h"
#include "common/VectorGeneric2.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

// What must have happened before a tip may appear.
enum class SHOW_CONDITION : int32_t {
    TIP_EXECUTED = 0,   // the tip whose id is the parameter has been shown
    CHIP_ON_BOARD = 1,  // a coin lies free on the board
};

// What ends a tip once it is fully visible.
enum class HIDE_CONDITION : int32_t {
    MOUSE_CLICK = 0,        // the primary button was released this frame
    MAKE_MATCH = 1,         // a move was spent
    POWERUP_SELLECTED = 2,  // a powerup in stock was selected
    POWERUP_USED = 3,       // a selected powerup was applied to a cell
};

// One scripted tip of a tutorial level: when it may appear, what ends it, which cells and
// powerups stay usable while it shows, what the darkening leaves open, and its hand, circle and
// balloon. The tips table builds tips; the tutorial asks them.
class TutorialTip {
public:
    using Cell = VectorGeneric2<int>;

    explicit TutorialTip(int tipId) : id(tipId) {}

    // Cells as flat (row, column) pairs; an empty list or one of odd length adds nothing.
    void AddEnabledTiles(const std::vector<int>& tab);
    // Every cell of a boardSize x boardSize board, row by row.
    void EnableAllTiles(int boardSize);
    void AddEnabledPowerups(const std::vector<int>& tab);
    void AddOverlayElement(const std::vector<int>& tab);
    void AddOverlayOnWholeBoard(int boardSize);
    // A hand moving from (r1, c1) to (r2, c2), or standing on (r1, c1).
    void AddHand(int r1, int c1, int r2, int c2, float rotation);
    void AddHand(int r1, int c1, float rotation);
    // A circle on the anchor of the current layout (0 landscape, 1 portrait), or where the
    // callback says (its z is the circle's size then).
    void AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                   engine::GameObject* positionReferencePortrait);
    void AddCircle(float scale, std::function<engine::Vector3()> func);
    void AddText(std::string tipText, DIRECTION direction);
    void ShowAnywhereText() { showAnywhereText = true; }
    void ShowEvenWhenBoardIsBusy() { showEvenWhenBoardIsBusy = true; }
    // Each kind at most once a tip; a second entry of a kind is a fault of the table and is
    // refused (logged).
    void AddShowCondition(SHOW_CONDITION condition, int param);
    void AddHideCondition(HIDE_CONDITION condition, int param);

    // The tip may appear now: the board is settled (or the tip need not wait for it) and every
    // show condition holds, given the ids of the tips shown so far. A condition of a kind
    // the game does not know never holds.
    bool CanShow(const std::vector<int>& executedTips) const;
    // Every hide condition holds this frame (a tip without any hides at once).
    bool CanHide() const;
    // Clears the level controller's three flags that end tips, so that only what the player
    // does from now on ends the next one.
    static void ResetConditionsFlags();

    std::map<SHOW_CONDITION, int> showConditions;
    std::map<HIDE_CONDITION, int> hideConditions;
    int id = 0;
    bool active = true;
    bool showEvenWhenBoardIsBusy = false;
    std::vector<Cell> enabledTiles;
    std::vector<int> enabledPowerups;
    std::vector<Cell> overlayElements;
    bool showHand = false;
    bool lerpHand = false;
    Cell handStart;
    Cell handEnd;
    float handRotation = 0.0f;
    bool showCircle = false;
    float circleScale = 0.0f;
    std::array<engine::Ref<engine::GameObject>, 2> circlePositionReference;
    std::function<engine::Vector3()> circlePositionFunc;
    DIRECTION textDirection = DIRECTION::UP;
    std::string text;
    bool showAnywhereText = false;
    std::function<void(TutorialTip&)> onInitialize;
};

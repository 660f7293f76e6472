// The portrait layout's two panels: the top panel with the moves, the objectives, the menu
// button and the points bar with its stars, and the powerup panel along the bottom.
#include <string>

#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/LevelSceneLayout.h"
#include "level/LevelSceneParts.h"

namespace LevelScene {

namespace {

namespace layout = LevelSceneLayout;
using layout::At;

void BuildTopPanel(engine::Engine& engine, GameController& game, const ButtonWindows& windows) {
    engine::GameObject* panel = engine.CreateObject("MainPanelPortrait");
    game.mainPanelPortrait = panel;
    engine::Transform& space = panel->transform();
    // The picture is placed by its centre, half its height below the origin: with a height of 0.40
    // the centre is at -0.20 and the panel spans 0 down to -0.40.
    Picture(engine, space, "Panel", "Level/top_panel", {1.0f, layout::kTopPanelHeight},
            {0.0f, -0.5f * layout::kTopPanelHeight, 0.0f});

    engine::GameObject* moves =
        Moves(engine, space, layout::kTopMovesSize, At(layout::kTopMoves), windows.getMoreMoves);
    game.movesPortrait = moves;
    // Both start points are looked up by name, so these strings must match the names Moves gives
    // its children.
    game.finisherStartPositionPortrait = moves->FindChild("FinisherStart");
    game.thiefChargerStartPositionPortrait = moves->FindChild("ThiefChargerStart");

    // The slots spread along the area's width.
    game.objectivesAreaPortrait = ObjectiveSlots(
        engine, space, layout::kTopObjectives, {layout::kTopObjectivesWidth, layout::kTopSlotSize},
        layout::kTopSlotSize, game.objectivesPortrait);

    MenuButtonAt(engine, space, layout::kTopMenuSize, At(layout::kTopMenu), windows.settings);

    game.pointsLabelPortrait =
        PointsNumber(engine, space, layout::kTopPointsHeight, At(layout::kTopPoints));
    game.pointsProgressPortrait = PointsBar(engine, space, layout::kTopBarLength,
                                            layout::kTopBarThickness, false, At(layout::kTopBar));
    // The area takes the bar's centre and length, so star places spread over it line up with the
    // bar, here from x = -0.185 to 0.415.
    game.starsAreaPortrait =
        StarMarkers(engine, space, layout::kTopBar, {layout::kTopBarLength, layout::kTopStarSize},
                    layout::kTopStarSize, game.starsPortrait);

    // At -0.43 this leaves 0.03 under the panel's lower edge at -0.40.
    game.portraitBumperTop = Object(engine, space, "BumperTop", {0.0f, layout::kTopBumper, 0.0f});
}

void BuildPowerupPanel(engine::Engine& engine, GameController& game, const ButtonWindows& windows) {
    engine::GameObject* panel = engine.CreateObject("PowerupPanelPortrait");
    game.powerupPanelPortrait = panel;
    engine::Transform& space = panel->transform();
    Picture(engine, space, "Panel", "Level/powerup_panel", {1.0f, layout::kBottomPanelHeight},
            {0.0f, 0.5f * layout::kBottomPanelHeight, 0.0f});
    for (int i = 0; i < 5; ++i) {
        // Counting from the middle button centres the row: x runs -0.38, -0.19, 0, 0.19, 0.38.
        // Buttons 0.16 wide leave gaps of 0.03 and end at 0.46, inside the panel's half width of
        // 0.5.
        const float x = static_cast<float>(i - 2) * layout::kBottomButtonsStep;
        // Ids count from 1 and the array from 0, so element i holds powerup i + 1.
        game.powerupButtonsPortrait[static_cast<size_t>(i)] = PowerupButtonAt(
            engine, space, i + 1, layout::kBottomButtonSize,
            {x, layout::kBottomButtonsY, layout::kWidgetDepth}, windows.buyPowerups);
    }
    // Pointing down at a button's top: the plain one, its bubble to the right, for the left
    // buttons, the mirrored one for the right.
    game.powerupToolTipPortrait = Tooltip(engine, space, "PowerupToolTip", layout::kTooltipWidth,
                                          TooltipPointing::DownLeft, layout::kTooltipTip);
    // Takes the same tip as the plain one, because Tooltip does the mirroring itself.
    game.powerupToolTipPortraitFlip =
        Tooltip(engine, space, "PowerupToolTipFlip", layout::kTooltipWidth,
                TooltipPointing::DownRight, layout::kTooltipTip);
    game.portraitBumperBottom =
        Object(engine, space, "BumperBottom", {0.0f, layout::kBottomBumper, 0.0f});
}

}  // namespace

// The windows must exist beforehand, since the buttons store these pointers as they are built. The
// two panels don't read each other's fields.
void BuildPortraitPanels(engine::Engine& engine, GameController& game,
                         const ButtonWindows& windows) {
    BuildTopPanel(engine, game, windows);
    BuildPowerupPanel(engine, game, windows);
}

}  // namespace LevelScene

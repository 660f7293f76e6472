// The landscape layout's two panels, one down each side of the board: the main panel with the
// moves, the points, the upright points bar and the objectives, and the powerup panel with the
// menu button over the five powerup buttons. Each panel carries its widgets in an inner
// container, which the layout scales with the screen's width.
#include <string>

#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/LevelSceneLayout.h"
#include "level/LevelSceneParts.h"

namespace LevelScene {

namespace {

namespace layout = LevelSceneLayout;
using layout::At;

// The container's place in its panel: the middle of the panel's edge of the screen.
constexpr float kContainerFromCorner = 0.5f;

void BuildMainPanel(engine::Engine& engine, GameController& game, const ButtonWindows& windows) {
    engine::GameObject* panel = engine.CreateObject("MainPanelLandscape");
    game.mainPanelLandscape = panel;
    engine::GameObject* container =
        Object(engine, panel->transform(), "Container", {0.0f, -kContainerFromCorner, 0.0f});
    game.mainPanelContainerLandscape = container;
    engine::Transform& space = container->transform();
    Picture(engine, space, "Panel", "Level/side_panel_left", layout::kSidePanelSize,
            {layout::kSideCentreX, 0.0f, 0.0f});

    engine::GameObject* moves =
        Moves(engine, space, layout::kSideMovesSize, At(layout::kSideMoves), windows.getMoreMoves);
    game.movesLandscape = moves;
    game.finisherStartPositionLandscape = moves->FindChild("FinisherStart");
    game.thiefChargerStartPositionLandscape = moves->FindChild("ThiefChargerStart");
    game.pointsLabelLandscape =
        PointsNumber(engine, space, layout::kSidePointsHeight, At(layout::kSidePoints));

    game.pointsProgressLandscape = PointsBar(engine, space, layout::kSideBarLength,
                                             layout::kSideBarThickness, true, At(layout::kSideBar));
    game.starsAreaLandscape = StarMarkers(engine, space, layout::kSideBar,
                                          {layout::kSideStarSize, layout::kSideBarLength},
                                          layout::kSideStarSize, game.starsLandscape);

    // The slots stacked down the area's height.
    game.objectivesAreaLandscape =
        ObjectiveSlots(engine, space, layout::kSideObjectives,
                       {layout::kSideSlotSize, layout::kSideObjectivesHeight},
                       layout::kSideSlotSize, game.objectivesLandscape);

    game.landscapeBumperLeft =
        Object(engine, space, "BumperLeft", {layout::kSideLeftBumper, 0.0f, 0.0f});
}

void BuildPowerupPanel(engine::Engine& engine, GameController& game, const ButtonWindows& windows) {
    engine::GameObject* panel = engine.CreateObject("PowerupPanelLandscape");
    game.powerupPanelLandscape = panel;
    engine::GameObject* container =
        Object(engine, panel->transform(), "Container", {0.0f, kContainerFromCorner, 0.0f});
    game.powerupPanelContainerLandscape = container;
    engine::Transform& space = container->transform();
    Picture(engine, space, "Panel", "Level/side_panel_right", layout::kSidePanelSize,
            {layout::kSideRightCentreX, 0.0f, 0.0f});
    MenuButtonAt(engine, space, layout::kSideMenuSize, At(layout::kSideMenu), windows.settings);
    for (int i = 0; i < 5; ++i) {
        const float y = layout::kSideButtonsTop - static_cast<float>(i) * layout::kSideButtonsStep;
        game.powerupButtonsLandscape[static_cast<size_t>(i)] = PowerupButtonAt(
            engine, space, i + 1, layout::kSideButtonSize,
            {layout::kSideRightCentreX, y, layout::kWidgetDepth}, windows.buyPowerups);
    }
    // Pointing right at a button from its left, the bubble over the board's edge.
    game.powerupToolTipLandscape =
        Tooltip(engine, space, "PowerupToolTip", layout::kSideTooltipWidth, TooltipPointing::Right,
                layout::kSideTooltipTip);
    game.landscapeBumperRight =
        Object(engine, space, "BumperRight", {layout::kSideRightBumper, 0.0f, 0.0f});
}

}  // namespace

void BuildLandscapePanels(engine::Engine& engine, GameController& game,
                          const ButtonWindows& windows) {
    BuildMainPanel(engine, game, windows);
    BuildPowerupPanel(engine, game, windows);
}

}  // namespace LevelScene

#pragma once

#include "engine/core/Math.h"

// Where things stand on the level's panels. Portrait panels are measured in their own space,
// one unit the panel's width (the layout scales them to the screen's width); the top panel
// hangs down from its origin at the screen's top edge, the powerup panel stands up from its
// origin on the bottom edge. Landscape panels are measured in their inner containers, one unit
// the screen's height (before the container's own scale): the main container sits at the middle
// of the screen's left edge, the powerup container at the middle of its right edge.
namespace LevelSceneLayout {

// --- Portrait top panel --------------------------------------------------------------------
inline constexpr float kTopPanelHeight = 0.40f;
inline constexpr engine::Vector2 kTopMoves{-0.385f, -0.165f};
inline constexpr engine::Vector2 kTopMovesSize{0.19f, 0.21f};
// The objective area: its centre, and its width (three slots a third of it apart).
inline constexpr engine::Vector2 kTopObjectives{0.015f, -0.165f};
inline constexpr float kTopObjectivesWidth = 0.50f;
inline constexpr float kTopSlotSize = 0.15f;
inline constexpr engine::Vector2 kTopMenu{0.405f, -0.165f};
inline constexpr float kTopMenuSize = 0.12f;
// The points row along the panel's lower edge: the number, then the bar with its stars; the
// bar's length is the star area's width.
inline constexpr engine::Vector2 kTopPoints{-0.345f, -0.324f};
inline constexpr float kTopPointsHeight = 0.05f;
inline constexpr engine::Vector2 kTopBar{0.115f, -0.324f};
inline constexpr float kTopBarLength = 0.60f;
inline constexpr float kTopBarThickness = 0.034f;
inline constexpr float kTopStarSize = 0.075f;
// The board's room starts this far below the panel, clear of the board's frame.
inline constexpr float kTopBumper = -0.43f;

// --- Portrait powerup panel ----------------------------------------------------------------
inline constexpr float kBottomPanelHeight = 0.22f;
inline constexpr float kBottomButtonsY = 0.105f;
inline constexpr float kBottomButtonsStep = 0.19f;
inline constexpr float kBottomButtonSize = 0.16f;
inline constexpr float kBottomBumper = 0.25f;
// The level shows a tooltip 0.045 left of and 0.06 above the button it points at; its tail
// lands on the button's top.
inline constexpr float kTooltipWidth = 0.42f;
inline constexpr engine::Vector2 kTooltipTip{0.045f, 0.02f};

// --- Landscape main panel --------------------------------------------------------------------
inline constexpr engine::Vector2 kSidePanelSize{0.24f, 0.86f};
inline constexpr float kSidePanelInset = 0.01f;  // from the screen's edge
inline constexpr float kSideCentreX = kSidePanelInset + 0.5f * kSidePanelSize.x;
inline constexpr engine::Vector2 kSideMoves{kSideCentreX, 0.30f};
inline constexpr engine::Vector2 kSideMovesSize{0.15f, 0.165f};
inline constexpr engine::Vector2 kSidePoints{kSideCentreX, 0.175f};
inline constexpr float kSidePointsHeight = 0.045f;
// The upright bar on the left of the panel (its length the star area's height) and the
// objectives stacked beside it.
inline constexpr engine::Vector2 kSideBar{0.052f, -0.135f};
inline constexpr float kSideBarLength = 0.48f;
inline constexpr float kSideBarThickness = 0.03f;
inline constexpr float kSideStarSize = 0.06f;
inline constexpr engine::Vector2 kSideObjectives{0.16f, -0.135f};
inline constexpr float kSideObjectivesHeight = 0.50f;
inline constexpr float kSideSlotSize = 0.145f;
inline constexpr float kSideLeftBumper = kSidePanelInset + kSidePanelSize.x + 0.015f;

// --- Landscape powerup panel -----------------------------------------------------------------
inline constexpr float kSideRightCentreX = -kSideCentreX;
inline constexpr engine::Vector2 kSideMenu{kSideRightCentreX, 0.335f};
inline constexpr float kSideMenuSize = 0.095f;
inline constexpr float kSideButtonsTop = 0.19f;
inline constexpr float kSideButtonsStep = 0.125f;
inline constexpr float kSideButtonSize = 0.115f;
inline constexpr float kSideRightBumper = -kSideLeftBumper;
// The level shows the tooltip 0.04 left of and 0.05 below the button it points at; its tail
// lands on the button's left edge.
inline constexpr float kSideTooltipWidth = 0.32f;
inline constexpr engine::Vector2 kSideTooltipTip{-0.025f, 0.05f};

// --- Depths, in front of the panel's picture -------------------------------------------------
inline constexpr float kWidgetDepth = -0.5f;

// A point of a panel as a widget's place on it, in front of the panel's picture.
constexpr engine::Vector3 At(engine::Vector2 p, float z = kWidgetDepth) {
    return {p.x, p.y, z};
}

}  // namespace LevelSceneLayout

// Level 1 in a real window on a virtual display, portrait and landscape: the panels of the
// screen's layout stand where the layout puts them, worked out here from the layout's own
// rules and the panels' measures, and each shows its picture there: the objective slot, the
// moves, the points bar with the star at its end, the menu button and a locked powerup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "engine/io/Resources.h"
#include "level/LevelLayout.h"
#include "level/LevelSceneLayout.h"
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/TipsSeen.h"
#include "tests/sdl/screenshot/WindowShotTest.h"
#include "tests/sdl/screenshot/WindowSize.h"

namespace {

namespace layout = LevelSceneLayout;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Where a panel's own space lands in the world: its origin and one of its units.
struct PanelSpace {
    Vector2 origin;
    float unit;
    Vector3 World(Vector2 local) const {
        return {origin.x + local.x * unit, origin.y + local.y * unit, 0.0f};
    }
};

// One point to look at: where it is, and which picture, at which point of it, shows there.
struct Probe {
    std::string what;
    Vector3 world;
    std::string sprite;
    Vector2 at;  // fractions of the picture from its upper-left corner
};

class LevelLayoutShotTest : public WindowShotTest {
protected:
    ScreenPicture Shoot() {
        ScreenPicture picture =
            WindowShotTest::Shoot({.scene = GameScenes::kCoreGame, .frames = 30, .seed = 7});
        picture.SetCamera(GameScenes::kLevelCameraPosition, GameScenes::kLevelCameraSize);
        return picture;
    }
};

// One layout's panels: where their spaces land in the world and where their widgets stand in
// them (LevelSceneLayout), for level 1: one objective, its slot in the middle of its area, and
// its last star at the bar's far end.
struct Panels {
    PanelSpace info;      // the moves, points, bar and objectives
    PanelSpace menus;     // the menu button
    PanelSpace powerups;  // the powerup buttons
    Vector2 moves, movesSize;
    Vector2 slot;
    float slotSize;
    Vector2 bar;
    float barLength;
    bool upright;  // the landscape bar runs up
    Vector2 menu;
    float menuSize;
    Vector2 hammer;
    float hammerSize;
    // The info panel's picture, and a point of its space as a fraction of that picture.
    std::string panelArt;
    Vector2 (*panelArtAt)(Vector2 local);
};

std::vector<Probe> Probes(const Panels& p) {
    // A point of a widget, as a share of its size from its centre; and the same point as a
    // fraction of its picture from the picture's upper-left corner.
    const auto at = [](Vector2 centre, Vector2 size, Vector2 fraction) {
        return Vector2{centre.x + (fraction.x - 0.5f) * size.x,
                       centre.y + (0.5f - fraction.y) * size.y};
    };
    const auto along = [&](float share) {
        return p.upright ? Vector2{p.bar.x, p.bar.y + share * p.barLength}
                         : Vector2{p.bar.x + share * p.barLength, p.bar.y};
    };
    const Vector2 slotArt{0.12f, 0.4f};                      // parchment, left of the icon
    const Vector2 movesArt{0.14f, 0.6f};                     // the blue plate, left of the number
    const Vector2 menuArt{0.22f, 0.5f};                      // gold, left of the bars
    const Vector2 lockArt{90.0f / 212.0f, 140.0f / 212.0f};  // the padlock's body
    const float lockSize = 1.2f * p.hammerSize;
    // Just left of the moves frame, the panel's own picture shows.
    const Vector2 besideMoves{p.moves.x - 0.5f * p.movesSize.x - 0.015f, p.moves.y};
    return {
        {"panel left of the moves", p.info.World(besideMoves), p.panelArt,
         p.panelArtAt(besideMoves)},
        {"objective slot", p.info.World(at(p.slot, {p.slotSize, p.slotSize}, slotArt)),
         "Level/objective_slot", slotArt},
        {"moves plate", p.info.World(at(p.moves, p.movesSize, movesArt)), "Level/moves_frame",
         movesArt},
        {"points bar near its start",
         p.info.World(along(-0.45f)),
         "Level/points_bar_back",
         {0.5f, 0.5f}},
        {"last star's socket", p.info.World(along(0.5f)), "Level/star_empty", {0.5f, 0.55f}},
        {"menu button", p.menus.World(at(p.menu, {p.menuSize, p.menuSize}, menuArt)),
         "Level/menu_button", menuArt},
        {"hammer's padlock", p.powerups.World(at(p.hammer, {lockSize, lockSize}, lockArt)),
         "Level/lock", lockArt},
    };
}

TEST_P(LevelLayoutShotTest, ThePanelsStandWhereTheLayoutPutsThem) {
    const WindowSize size = GetParam();
    // Level 1's first tip would darken the panels.
    const TipsOfLevelOneSeen tipsSeen;
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const ScreenPicture picture = Shoot();
    ASSERT_GT(picture.width(), 0);

    const float h = GameScenes::kLevelCameraSize;
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    const float worldWidth = 2.0f * h * aspect;
    std::vector<Probe> probes;
    if (size.width < size.height) {
        // Hung from the screen's top edge and stood on its bottom edge, a unit its width.
        const float unit = LevelLayout::PortraitPanelFactor(aspect) * worldWidth;
        const PanelSpace top{{0.0f, h}, unit};
        const PanelSpace bottom{{0.0f, -h}, unit};
        probes = Probes({top,
                         top,
                         bottom,
                         layout::kTopMoves,
                         layout::kTopMovesSize,
                         layout::kTopObjectives,
                         layout::kTopSlotSize,
                         layout::kTopBar,
                         layout::kTopBarLength,
                         false,
                         layout::kTopMenu,
                         layout::kTopMenuSize,
                         {-2.0f * layout::kBottomButtonsStep, layout::kBottomButtonsY},
                         layout::kBottomButtonSize,
                         "Level/top_panel",
                         [](Vector2 local) {
                             return Vector2{local.x + 0.5f, -local.y / layout::kTopPanelHeight};
                         }});
        probes.push_back(
            {"top panel's wood", top.World({-0.25f, -0.08f}), "Level/top_panel", {0.25f, 0.2f}});
    } else {
        // Containers at the middle of the screen's left and right edges, a unit its height
        // grown by the landscape factor.
        const float unit = 2.0f * h * LevelLayout::LandscapePanelFactor(aspect);
        const PanelSpace left{{-worldWidth / 2.0f, 0.0f}, unit};
        const PanelSpace right{{worldWidth / 2.0f, 0.0f}, unit};
        probes = Probes({left,
                         right,
                         right,
                         layout::kSideMoves,
                         layout::kSideMovesSize,
                         layout::kSideObjectives,
                         layout::kSideSlotSize,
                         layout::kSideBar,
                         layout::kSideBarLength,
                         true,
                         layout::kSideMenu,
                         layout::kSideMenuSize,
                         {layout::kSideRightCentreX, layout::kSideButtonsTop},
                         layout::kSideButtonSize,
                         "Level/side_panel_left",
                         [](Vector2 local) {
                             const Vector2 panel = layout::kSidePanelSize;
                             return Vector2{(local.x - layout::kSidePanelInset) / panel.x,
                                            0.5f - local.y / panel.y};
                         }});
    }

    std::vector<std::string> wrong;
    for (const Probe& probe : probes) {
        const Rgb seen = picture.At(probe.world);
        if (!Near(seen, ArtColour(probe.sprite, probe.at.x, probe.at.y), 24)) {
            wrong.push_back(probe.what + " at (" + std::to_string(probe.world.x) + ", " +
                            std::to_string(probe.world.y) + "): saw " + Describe(seen));
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// Portrait as the game starts, and landscape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LevelLayoutShotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace

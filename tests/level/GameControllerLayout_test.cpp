#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/LevelDefinition.h"
#include "level/LevelLayout.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using engine::Vector3;
using testing_support::LevelSceneHarness;

constexpr const char* kBoard =
    "? ? ? ? ? ? ? ?\n? ? ? ? ? ? ? ?\n? ? ? ? ? ? ? ?\n? ? ? ? ? ? ? ?\n"
    "? ? ? ? ? ? ? ?\n? ? ? ? ? ? ? ?\n? ? ? ? ? ? ? ?\n? ? ? ? ? ? ? ?\n";
constexpr float kParkedZ = -1000.0f;

Vector3 WorldOf(const engine::Ref<engine::GameObject>& object) {
    return object->transform().position();
}

Vector3 LocalOf(const engine::Ref<engine::GameObject>& object) {
    return object->transform().localPosition();
}

bool Active(const engine::Ref<engine::GameObject>& object) {
    return object->activeSelf();
}

bool Active(const engine::Ref<engine::ui::RectTransform>& rect) {
    return rect->gameObject().activeSelf();
}

#define EXPECT_VEC3_NEAR(actual, expected, tolerance)       \
    do {                                                    \
        const Vector3 a_ = (actual);                        \
        const Vector3 e_ = (expected);                      \
        EXPECT_NEAR(a_.x, e_.x, tolerance) << #actual " x"; \
        EXPECT_NEAR(a_.y, e_.y, tolerance) << #actual " y"; \
        EXPECT_NEAR(a_.z, e_.z, tolerance) << #actual " z"; \
    } while (false)

// A screen narrower than high gets the portrait panels scaled to its width, a square or wider
// one the landscape panels at its sides; the other layout waits out of sight, and the
// background and cover strips of the layout in use are the ones shown.
TEST(GameControllerLayoutTest, EachScreenShapeGetsItsLayoutAndPanelScale) {
    struct Case {
        int width, height;
        GUI_MODE mode;
        float factor;  // f in portrait, g in landscape
    };
    const Case cases[] = {{540, 960, GUI_MODE::PORTRAIT, 1.0f},
                          {700, 1000, GUI_MODE::PORTRAIT, 0.904f},
                          {800, 1000, GUI_MODE::PORTRAIT, 0.84f},
                          {960, 640, GUI_MODE::LANDSCAPE_NARROW, 1.1125f},
                          {1000, 500, GUI_MODE::LANDSCAPE_NARROW, 1.18f},
                          {1000, 800, GUI_MODE::LANDSCAPE_NARROW, 1.0f},
                          {800, 800, GUI_MODE::LANDSCAPE_NARROW, 1.0f}};
    // Started on a screen of none of those sizes, so that each is a change.
    LevelSceneHarness h(300, 200);
    h.Start(kBoard);
    GameController& game = h.game();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        h.engine().screen().SetSize(c.width, c.height);
        EXPECT_TRUE(game.CheckScreenResolutionChange());
        EXPECT_FALSE(game.CheckScreenResolutionChange()) << "laid out once per change";
        EXPECT_EQ(game.guiMode, c.mode);
        EXPECT_EQ(game.lastScreenSize.x, static_cast<float>(c.width));
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const float worldWidth = 10.0f * aspect;
        const bool portrait = c.mode == GUI_MODE::PORTRAIT;
        EXPECT_EQ(Active(game.backgroundPortrait), portrait);
        EXPECT_EQ(Active(game.backgroundLandscape), !portrait);
        EXPECT_EQ(Active(game.safeAreaUICoverUp), portrait);
        EXPECT_EQ(Active(game.safeAreaUICoverDown), portrait);
        EXPECT_EQ(Active(game.safeAreaUICoverLeft), !portrait);
        EXPECT_EQ(Active(game.safeAreaUICoverRight), !portrait);
        if (portrait) {
            const float scale = c.factor * worldWidth;
            EXPECT_VEC3_NEAR(game.mainPanelPortrait->transform().localScale(),
                             (Vector3{scale, scale, 1.0f}), 1e-4f);
            EXPECT_VEC3_NEAR(WorldOf(game.mainPanelPortrait), (Vector3{0.0f, 5.0f, 0.0f}), 1e-4f);
            EXPECT_VEC3_NEAR(WorldOf(game.powerupPanelPortrait), (Vector3{0.0f, -5.0f, 0.0f}),
                             1e-4f);
            EXPECT_EQ(WorldOf(game.mainPanelLandscape).z, kParkedZ);
            EXPECT_EQ(WorldOf(game.powerupPanelLandscape).z, kParkedZ);
            EXPECT_NEAR(game.levelCompletedCaption->transform().localScale().x, 1.35f * worldWidth,
                        1e-4f);
        } else {
            EXPECT_VEC3_NEAR(game.mainPanelLandscape->transform().localScale(),
                             (Vector3{10.0f, 10.0f, 1.0f}), 1e-4f);
            EXPECT_VEC3_NEAR(game.mainPanelContainerLandscape->transform().localScale(),
                             (Vector3{c.factor, c.factor, 1.0f}), 1e-4f);
            EXPECT_VEC3_NEAR(game.powerupPanelContainerLandscape->transform().localScale(),
                             (Vector3{c.factor, c.factor, 1.0f}), 1e-4f);
            EXPECT_VEC3_NEAR(WorldOf(game.mainPanelLandscape),
                             (Vector3{-worldWidth / 2.0f, 5.0f, 0.0f}), 1e-4f);
            EXPECT_VEC3_NEAR(WorldOf(game.powerupPanelLandscape),
                             (Vector3{worldWidth / 2.0f, -5.0f, 0.0f}), 1e-4f);
            EXPECT_EQ(WorldOf(game.mainPanelPortrait).z, kParkedZ);
            EXPECT_EQ(WorldOf(game.powerupPanelPortrait).z, kParkedZ);
            EXPECT_NEAR(game.levelCompletedCaption->transform().localScale().x, worldWidth, 1e-4f);
        }
    }
}

// The interface fits the screen's safe area, the cover strips fill what lies outside it, and
// the panels stand on the safe area's edges.
TEST(GameControllerLayoutTest, TheInterfaceAndPanelsKeepToTheSafeArea) {
    LevelSceneHarness h;
    h.Start(kBoard);
    GameController& game = h.game();
    engine::Screen& screen = h.engine().screen();

    screen.SetSize(540, 960);
    screen.SetSafeArea({0.0f, 48.0f, 540.0f, 864.0f});  // 48 pixels kept clear at each end
    game.Resize();
    const float b = 48.0f / 960.0f;
    EXPECT_EQ(game.safeAreaUIContainer->anchorMin(), (engine::Vector2{0.0f, b}));
    EXPECT_EQ(game.safeAreaUIContainer->anchorMax(), (engine::Vector2{1.0f, 1.0f - b}));
    EXPECT_EQ(game.safeAreaUICoverDown->anchorMin(), (engine::Vector2{0.0f, -0.05f}));
    EXPECT_EQ(game.safeAreaUICoverDown->anchorMax(), (engine::Vector2{1.0f, b}));
    EXPECT_EQ(game.safeAreaUICoverUp->anchorMin(), (engine::Vector2{0.0f, 1.0f - b}));
    EXPECT_EQ(game.safeAreaUICoverUp->anchorMax(), (engine::Vector2{1.0f, 1.05f}));
    EXPECT_NEAR(WorldOf(game.mainPanelPortrait).y, 5.0f - 48.0f / 96.0f, 1e-4f);
    EXPECT_NEAR(WorldOf(game.powerupPanelPortrait).y, -5.0f + 48.0f / 96.0f, 1e-4f);

    screen.SetSize(960, 540);
    screen.SetSafeArea({60.0f, 0.0f, 840.0f, 540.0f});  // 60 pixels at each side
    game.Resize();
    const float l = 60.0f / 960.0f;
    EXPECT_EQ(game.safeAreaUIContainer->anchorMin(), (engine::Vector2{l, 0.0f}));
    EXPECT_EQ(game.safeAreaUIContainer->anchorMax(), (engine::Vector2{1.0f - l, 1.0f}));
    EXPECT_EQ(game.safeAreaUICoverLeft->anchorMin(), (engine::Vector2{-0.05f, 0.0f}));
    EXPECT_EQ(game.safeAreaUICoverLeft->anchorMax(), (engine::Vector2{l, 1.0f}));
    EXPECT_EQ(game.safeAreaUICoverRight->anchorMin(), (engine::Vector2{1.0f - l, 0.0f}));
    EXPECT_EQ(game.safeAreaUICoverRight->anchorMax(), (engine::Vector2{1.05f, 1.0f}));
    const float ppu = 540.0f / 10.0f;
    EXPECT_NEAR(WorldOf(game.mainPanelLandscape).x, (60.0f - 480.0f) / ppu, 1e-4f);
    EXPECT_NEAR(WorldOf(game.powerupPanelLandscape).x, (900.0f - 480.0f) / ppu, 1e-4f);
}

// The board's cells are as large as the smaller of its two rooms allows: in portrait the room
// between the bumpers below and above it or 96% of the screen's width, in landscape the room
// between the side panels' bumpers or 90% of the screen's height; either way it is centred in
// its room.
TEST(GameControllerLayoutTest, TheBoardFillsTheRoomBetweenItsBumpers) {
    struct Case {
        int width, height;
        bool acrossLimits;  // the screen's width (portrait) or height (landscape) sets the size
    };
    const Case cases[] = {
        {540, 1200, true}, {720, 960, false}, {1920, 1080, true}, {800, 800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LevelSceneHarness h(c.width, c.height);
        h.Start(kBoard);
        const GameController& game = h.game();
        const float scale = h.board().transform().localScale().x;
        const LevelSceneHarness::Extent cells = h.UsedCells();
        const float worldWidth = 10.0f * static_cast<float>(c.width) / static_cast<float>(c.height);
        if (c.width < c.height) {
            const float top = WorldOf(game.portraitBumperTop).y;
            const float bottom = WorldOf(game.portraitBumperBottom).y;
            EXPECT_NEAR(scale, c.acrossLimits ? 0.96f * worldWidth / 8.0f : (top - bottom) / 8.0f,
                        1e-4f);
            EXPECT_LE(cells.top, top + 1e-4f);
            EXPECT_GE(cells.bottom, bottom - 1e-4f);
            EXPECT_NEAR(cells.top + cells.bottom, top + bottom, 1e-4f);
            EXPECT_NEAR(cells.left + cells.right, 0.0f, 1e-4f);
        } else {
            const float left = WorldOf(game.landscapeBumperLeft).x;
            const float right = WorldOf(game.landscapeBumperRight).x;
            EXPECT_NEAR(scale, c.acrossLimits ? 0.9f * 10.0f / 8.0f : (right - left) / 8.0f, 1e-4f);
            EXPECT_GE(cells.left, left - 1e-4f);
            EXPECT_LE(cells.right, right + 1e-4f);
            EXPECT_NEAR(cells.left + cells.right, left + right, 1e-4f);
            EXPECT_NEAR(cells.top + cells.bottom, 0.0f, 1e-4f);
        }
        EXPECT_EQ(h.board().transform().position().z, LevelLayout::kBoardDepth);
        // Every cell clear of the panels.
        EXPECT_GT(cells.left, -worldWidth / 2.0f);
        EXPECT_LT(cells.right, worldWidth / 2.0f);
    }
}

// A board whose top rows are holes is sized by the rows it uses and moved so that those rows,
// not the whole grid, are the ones centred.
TEST(GameControllerLayoutTest, ABoardWithEmptyEdgeRowsIsSizedAndCentredByItsUsedRows) {
    std::string text = ". . . . . . . . . .\n. . . . . . . . . .\n";
    for (int r = 0; r < 8; ++r) {
        text += "? ? ? ? ? ? ? ? ? ?\n";
    }
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        LevelSceneHarness h(width, height);
        h.Start(text);
        const GameController& game = h.game();
        EXPECT_EQ(h.board().NormalizedDims(), (VectorGeneric2<int>{8, 10}));
        const LevelSceneHarness::Extent cells = h.UsedCells();
        const float scale = h.board().transform().localScale().x;
        if (width < height) {
            // Ten columns across 96% of the screen's width.
            EXPECT_NEAR(scale, 0.96f * 5.625f / 10.0f, 1e-4f);
            EXPECT_NEAR(cells.top + cells.bottom,
                        WorldOf(game.portraitBumperTop).y + WorldOf(game.portraitBumperBottom).y,
                        1e-4f);
        } else {
            // Eight rows in 90% of its height: the two empty rows take no room.
            EXPECT_NEAR(scale, 9.0f / 8.0f, 1e-4f);
            EXPECT_NEAR(cells.top + cells.bottom, 0.0f, 1e-4f);
        }
        EXPECT_NEAR(cells.top - cells.bottom, 8.0f * scale, 1e-4f);
    }
}

// One objective sits in the middle of its area, two at a sixth of the area to either side, three
// at a third; slots not used wait out of sight. Portrait slots run left to right, landscape
// ones top to bottom.
TEST(GameControllerLayoutTest, ObjectiveSlotsSpreadOverTheirArea) {
    struct Case {
        const char* objectives;
        std::vector<float> offsets;  // of the slots used, in widths (heights) of the area
    };
    const Case cases[] = {{"objective: 1 10\n", {0.0f}},
                          {"objective: 1 10\nobjective: 2 10\n", {-1.0f / 6.0f, 1.0f / 6.0f}},
                          {"objective: 1 10\nobjective: 2 10\nobjective: 1001 500\n",
                           {-1.0f / 3.0f, 0.0f, 1.0f / 3.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectives);
        LevelSceneHarness h;
        h.Start(std::string(c.objectives) + kBoard);
        const GameController& game = h.game();
        const Vector3 portraitArea = LocalOf(game.objectivesAreaPortrait);
        const float width = game.objectivesAreaPortrait->transform().localScale().x;
        const Vector3 landscapeArea = LocalOf(game.objectivesAreaLandscape);
        const float height = game.objectivesAreaLandscape->transform().localScale().y;
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const Vector3 portrait =
                game.objectivesPortrait[i]->transform().parent()->localPosition();
            const Vector3 landscape =
                game.objectivesLandscape[i]->transform().parent()->localPosition();
            if (i >= c.offsets.size()) {
                EXPECT_EQ(portrait, (Vector3{0.0f, 0.0f, kParkedZ}));
                EXPECT_EQ(landscape, (Vector3{0.0f, 0.0f, kParkedZ}));
                EXPECT_EQ(WorldOf(game.objectivesPortrait[i]).z, kParkedZ) << "out of sight";
                continue;
            }
            EXPECT_VEC3_NEAR(
                portrait, (Vector3{portraitArea.x + c.offsets[i] * width, portraitArea.y, -1.0f}),
                1e-5f);
            EXPECT_VEC3_NEAR(
                landscape,
                (Vector3{landscapeArea.x, landscapeArea.y - c.offsets[i] * height, -1.0f}), 1e-5f);
        }
    }
}

// Each star stands on the bar at its threshold's share of the last threshold, measured from
// the bar's start: along the portrait bar to the right, up the landscape one.
TEST(GameControllerLayoutTest, StarsStandAtTheirThresholdsOnTheBar) {
    struct Case {
        const char* stars;
        std::array<float, 3> fromCentre;  // in lengths of the bar
    };
    const Case cases[] = {
        {"stars: 1000 2000 4000\n", {-0.25f, 0.0f, 0.5f}},
        {"stars: 2000 4000 6000\n", {1.0f / 3.0f - 0.5f, 2.0f / 3.0f - 0.5f, 0.5f}},
        // A level without a last threshold puts its stars at the bar's end
        // rather than nowhere.
        {"stars: 0 0 0\n", {0.5f, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        LevelSceneHarness h;
        h.Start(std::string(c.stars) + "objective: 1 10\n" + kBoard);
        const GameController& game = h.game();
        const Vector3 portraitBar = LocalOf(game.starsAreaPortrait);
        const float length = game.starsAreaPortrait->transform().localScale().x;
        const Vector3 landscapeBar = LocalOf(game.starsAreaLandscape);
        const float height = game.starsAreaLandscape->transform().localScale().y;
        for (size_t i = 0; i < 3; ++i) {
            const Vector3 portrait = game.starsPortrait[i]->transform().parent()->localPosition();
            const Vector3 landscape = game.starsLandscape[i]->transform().parent()->localPosition();
            EXPECT_NEAR(portrait.x - portraitBar.x, c.fromCentre[i] * length, 1e-5f) << i;
            EXPECT_NEAR(portrait.y, portraitBar.y, 1e-5f) << i;
            EXPECT_NEAR(landscape.y - landscapeBar.y, c.fromCentre[i] * height, 1e-5f) << i;
            EXPECT_NEAR(landscape.x, landscapeBar.x, 1e-5f) << i;
        }
    }
}

// Both backgrounds of the level's background id go under the background layer, filling the
// view; the layout shows the one of the screen's orientation. Loading again replaces them, and
// unloading takes every background away.
TEST(GameControllerLayoutTest, TheLevelsTwoBackgroundsFillTheViewOneAtATime) {
    LevelSceneHarness h(540, 960);
    h.Start(kBoard, 17);
    GameController& game = h.game();
    engine::Transform& layer = game.canvasBackground->transform();
    ASSERT_EQ(layer.childCount(), 2);
    EXPECT_EQ(game.backgroundPortrait->name(), "BackgroundPortrait4");
    EXPECT_EQ(game.backgroundLandscape->name(), "BackgroundLandscape4");
    EXPECT_EQ(game.backgroundPortrait->transform().parent(), &layer);
    EXPECT_TRUE(game.backgroundPortrait->activeInHierarchy());
    EXPECT_FALSE(game.backgroundLandscape->activeInHierarchy());
    const auto* picture = game.backgroundPortrait->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->sprite(), "CGBackgrounds/BackgroundPortrait4");
    EXPECT_NEAR(picture->size().x, 5.625f, 1e-4f);
    EXPECT_NEAR(picture->size().y, 10.0f, 1e-4f);
    EXPECT_GT(picture->depth(), 0.0f) << "behind everything the level draws";

    // A square screen: the landscape picture, as high as the view and cut at its sides.
    h.engine().screen().SetSize(800, 800);
    game.Resize();
    h.runner().Step();
    EXPECT_FALSE(game.backgroundPortrait->activeInHierarchy());
    ASSERT_TRUE(game.backgroundLandscape->activeInHierarchy());
    const auto* wide = game.backgroundLandscape->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(wide->size().y, 10.0f, 1e-4f);
    EXPECT_NEAR(wide->size().x, 10.0f * 960.0f / 540.0f, 1e-3f);

    game.LoadBackground();
    h.runner().Step();
    EXPECT_EQ(layer.childCount(), 2) << "a second load replaces the first";
    game.UnloadBackground();
    h.runner().Step();
    EXPECT_EQ(layer.childCount(), 0);
}

TEST(GameControllerLayoutTest, TheMonsterPictureComesFromTheAvatarTable) {
    struct Case {
        bool haveMonster;
        int avatar;
        const char* sprite;
    };
    const Case cases[] = {{true, 5, "MonstersAvatars/orc"},
                          {true, 21, "MonstersAvatars/drow"},
                          {false, 5, ""},
                          // Keys outside the table, and its picture-less placeholder.
                          {true, 0, ""},
                          {true, 22, ""},
                          {true, -1, ""}};
    for (const Case& c : cases) {
        LevelSceneHarness h;
        LevelDefinition level(8);
        level.haveMonster = c.haveMonster;
        level.monsterParams[6] = c.avatar;
        h.game().LoadMonsterSprite(level);
        EXPECT_EQ(h.game().monsterSprite, c.sprite) << c.haveMonster << " " << c.avatar;
    }
}

}  // namespace

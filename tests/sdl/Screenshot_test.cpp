// The game in a real window on a virtual display: it draws a scene, writes a screenshot and
// the test reads the pixels back where the camera puts each thing. More scenes (the board of
// a level, played by a scripted swap) are checked the same way through Shoot(). The software
// renderer's window keeps its frame and redraws only what changed, and the screenshot is that
// kept frame, so a board read after a swap also shows the changed parts were put back right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/GameScenes.h"
#include "app/LoadingScreenController.h"
#include "app/check/CheckMissions.h"
#include "app/check/CheckShop.h"
#include "app/check/CheckStartLevel.h"
#include "app/check/CheckTutorialTip.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/sdl/CheckScenes.h"
#include "engine/sdl/SceneDrawer.h"
#include "level/BackgroundManager.h"
#include "level/GameController.h"
#include "level/tutorial/Tutorial.h"
#include "level/tutorial/TutorialOverlay.h"
#include "level/tutorial/TutorialScene.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "screenshot/LevelRehearsal.h"
#include "screenshot/ScreenPicture.h"
#include "screenshot/TipsSeen.h"
#include "screenshot/WindowShotTest.h"
#include "tests/sdl/screenshot/WindowSize.h"

namespace {

namespace check = engine::sdl::CheckScenes;
using engine::Color;
using engine::Vector3;

class ScreenshotTest : public WindowShotTest {
protected:
    // Runs the game on `scene` for `frames` frames, with the pointer script `pointer`, and reads
    // the screenshot of the last frame. No server answers the title screen's version check.
    ScreenPicture Shoot(const std::string& scene, uint64_t frames, const std::string& pointer = "",
                        std::optional<uint32_t> seed = std::nullopt) {
        return WindowShotTest::Shoot({.scene = scene,
                                      .frames = frames,
                                      .pointer = pointer,
                                      .seed = seed,
                                      .serverUnreachable = true,
                                      .picksOwnRenderer = picksOwnRenderer});
    }

    // Leave the renderer to the game (see Shot).
    bool picksOwnRenderer = false;
};

// The pixel at `world` has `colour`.
#define EXPECT_COLOUR_AT(picture, world, colour, tolerance)                            \
    do {                                                                               \
        const Rgb seen = (picture).At(world);                                          \
        EXPECT_TRUE(Near(seen, colour, tolerance))                                     \
            << "at (" << (world).x << ", " << (world).y << ") saw " << Describe(seen); \
    } while (false)

Vector3 Offset(Vector3 p, float dx, float dy) {
    return {p.x + dx, p.y + dy, p.z};
}

TEST_P(ScreenshotTest, CheckSceneIsDrawnWhereTheCameraPutsIt) {
    const Vector3 pressed{1.0f, -4.0f, 0.0f};
    const std::string press = "4:down:1:-4 5:up:1:-4";
    ScreenPicture picture = Shoot(check::kScreenCheck, 10, press);
    ASSERT_GT(picture.width(), 0);
    picture.SetCamera({0.0f, 0.0f, -10.0f}, engine::Camera::kDefaultOrthographicSize);
    const Color background = engine::sdl::SceneDrawer::kBackground;

    EXPECT_COLOUR_AT(picture, check::kRed.position, check::kRed.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kRed.position, 0.6f, 0.0f), background, 8);
    // Scaled by its object.
    EXPECT_COLOUR_AT(picture, Offset(check::kGreen.position, 0.65f, 0.0f), check::kGreen.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kGreen.position, 0.9f, 0.0f), background, 8);
    // Depth order, whatever the creation order.
    EXPECT_COLOUR_AT(picture, check::kFront.position, check::kFront.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kFront.position, 0.65f, 0.0f), check::kBehind.color, 8);
    // Sorting order at equal depth.
    EXPECT_COLOUR_AT(picture, check::kOnTop.position, check::kOnTop.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kOnTop.position, 0.0f, 0.65f), check::kBelow.color, 8);
    // Turned a quarter turn: upright.
    EXPECT_COLOUR_AT(picture, Offset(check::kTurned.position, 0.0f, 0.6f), check::kTurned.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kTurned.position, 0.6f, 0.0f), background, 8);
    // Half alpha blends with what is behind.
    const Color halfway{(background.r + 1.0f) / 2, (background.g + 1.0f) / 2,
                        (background.b + 1.0f) / 2, 1.0f};
    EXPECT_COLOUR_AT(picture, check::kHalfWhite.position, halfway, 8);
    // The red gem of the packaged art, and the missing-sprite mark of a sprite with no file.
    EXPECT_COLOUR_AT(picture, check::kRedGem, (Color{232 / 255.0f, 51 / 255.0f, 58 / 255.0f}), 24);
    EXPECT_COLOUR_AT(picture, check::kMissing, (Color{1.0f, 0.0f, 1.0f}), 8);
    // Text was written.
    EXPECT_GT(picture.CountBright(check::kText, {1.6f, 0.3f}, 200), 40);
    // The scripted press reached the game through the window's mouse events, at the world
    // point it was aimed at.
    EXPECT_COLOUR_AT(picture, pressed, check::kMarkerColor, 8);
}

// Whichever renderer the game picks for itself, the scene is drawn the same.
TEST_P(ScreenshotTest, RendererTheGamePicksDrawsTheSameScene) {
    picksOwnRenderer = true;
    ScreenPicture picture = Shoot(check::kScreenCheck, 10);
    ASSERT_GT(picture.width(), 0);
    picture.SetCamera({0.0f, 0.0f, -10.0f}, engine::Camera::kDefaultOrthographicSize);
    EXPECT_COLOUR_AT(picture, check::kRed.position, check::kRed.color, 8);
    EXPECT_COLOUR_AT(picture, check::kFront.position, check::kFront.color, 8);
    EXPECT_COLOUR_AT(picture, check::kRedGem, (Color{232 / 255.0f, 51 / 255.0f, 58 / 255.0f}), 24);
    EXPECT_COLOUR_AT(picture, check::kMissing, (Color{1.0f, 0.0f, 1.0f}), 8);
    EXPECT_GT(picture.CountBright(check::kText, {1.6f, 0.3f}, 200), 40);
}

// The interface over the world, where its layout puts it in either orientation: the canvas
// draws its 1080 x 1920 reference at half size on both screens, centred. A scripted tap on the
// toggle reaches it through the window and switches its mark off.
TEST_P(ScreenshotTest, InterfaceCheckIsDrawnWhereTheLayoutPutsIt) {
    namespace ui = check::InterfaceCheck;
    const WindowSize size = GetParam();
    constexpr float kScale = 0.5f;
    const float cx = 0.5f * static_cast<float>(size.width);
    const float cy = 0.5f * static_cast<float>(size.height);
    // The pixel of a point given in reference pixels from the screen's centre, y up.
    auto pixel = [&](float x, float y) {
        return std::pair<int, int>{static_cast<int>(std::floor(cx + x * kScale)),
                                   static_cast<int>(std::floor(cy - y * kScale))};
    };
    const engine::Vector2 panel{0.5f * ui::kPanelSize.x, 0.5f * ui::kPanelSize.y};
    const float toggleX = -panel.x + ui::kToggleInset.x + 0.5f * ui::kToggleSize.x;
    const float toggleY = -panel.y + ui::kToggleInset.y + 0.5f * ui::kToggleSize.y;
    // The toggle's centre in world units through the default camera (ten units high).
    const float ppu = static_cast<float>(size.height) / 10.0f;
    const auto [tapX, tapY] = pixel(toggleX, toggleY);
    const float worldX = (static_cast<float>(tapX) + 0.5f - cx) / ppu;
    const float worldY = (cy - static_cast<float>(tapY) - 0.5f) / ppu;
    const std::string tap = "4:down:" + std::to_string(worldX) + ":" + std::to_string(worldY) +
                            " 5:up:" + std::to_string(worldX) + ":" + std::to_string(worldY);
    ScreenPicture picture = Shoot(check::kInterfaceCheck, 10, tap);
    ASSERT_GT(picture.width(), 0);

    std::vector<std::string> wrong;
    auto expect = [&](const char* what, float x, float y, Color colour) {
        const auto [px, py] = pixel(x, y);
        const Rgb seen = picture.Pixel(px, py);
        if (!Near(seen, colour, 8)) {
            wrong.push_back(std::string(what) + " at (" + std::to_string(px) + ", " +
                            std::to_string(py) + "): saw " + Describe(seen));
        }
    };
    const Color background = engine::sdl::SceneDrawer::kBackground;
    const float keep = 1.0f - ui::kDim.a;
    const Color dimmed{background.r * keep, background.g * keep, background.b * keep, 1.0f};
    // The panel covers the world's red square; the dim covers the rest of the screen.
    expect("panel over the world", 0.0f, 0.0f, ui::kPanelColor);
    expect("panel", -300.0f, -80.0f, ui::kPanelColor);
    expect("dim left of the panel", -panel.x - 12.0f, 0.0f, dimmed);
    expect("dim above the panel", 0.0f, panel.y + 12.0f, dimmed);
    // The bar, filled from its left to its fill.
    const float barY = panel.y - ui::kBarFromTop - 0.5f * ui::kBarSize.y;
    const float barLeft = -0.5f * ui::kBarSize.x;
    const float filledTo = barLeft + ui::kBarFill * ui::kBarSize.x;
    expect("bar filled at its left", barLeft + 20.0f, barY, ui::kBarColor);
    expect("bar filled up to its fill", filledTo - 20.0f, barY, ui::kBarColor);
    expect("bar empty after its fill", filledTo + 20.0f, barY, ui::kBarBack);
    expect("bar empty at its right", -barLeft - 20.0f, barY, ui::kBarBack);
    expect("panel above the bar", 0.0f, barY + 0.5f * ui::kBarSize.y + 20.0f, ui::kPanelColor);
    // The button in the lower right corner, with its label.
    const float buttonRight = panel.x - ui::kButtonInset.x;
    const float buttonLeft = buttonRight - ui::kButtonSize.x;
    const float buttonBottom = -panel.y + ui::kButtonInset.y;
    const float buttonTop = buttonBottom + ui::kButtonSize.y;
    expect("button", buttonLeft + 20.0f, buttonTop - 20.0f, ui::kButtonColor);
    expect("button", buttonRight - 20.0f, buttonBottom + 20.0f, ui::kButtonColor);
    expect("panel left of the button", buttonLeft - 20.0f, buttonTop - 20.0f, ui::kPanelColor);
    expect("panel above the button", buttonRight - 20.0f, buttonTop + 20.0f, ui::kPanelColor);
    const auto [labelLeft, labelTop] = pixel(buttonLeft, buttonTop);
    const auto [labelRight, labelBottom] = pixel(buttonRight, buttonBottom);
    EXPECT_GT(picture.CountNear(labelLeft, labelTop, labelRight, labelBottom, Color::White(), 8),
              60);
    // The toggle, its mark switched off by the tap.
    expect("toggle", toggleX, toggleY, ui::kToggleColor);
    expect("toggle", toggleX - 0.4f * ui::kToggleSize.x, toggleY + 0.4f * ui::kToggleSize.y,
           ui::kToggleColor);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    // The text: the gem inline before the number, the number lighter at its top than at its
    // bottom.
    const auto [textLeft, textTop] = pixel(-175.0f, ui::kTextAbove + 60.0f);
    const auto [textRight, textBottom] = pixel(175.0f, ui::kTextAbove - 60.0f);
    const int textMiddle = (textTop + textBottom) / 2;
    EXPECT_GT(picture.CountNear(textLeft, textTop, textRight, textBottom,
                                {1.0f, 210 / 255.0f, 31 / 255.0f, 1.0f}, 24),
              20);
    EXPECT_GT(picture.CountNear(textLeft, textTop, textRight, textMiddle, ui::kTextTop, 40), 10);
    EXPECT_GT(picture.CountNear(textLeft, textMiddle, textRight, textBottom, ui::kTextBottom, 40),
              10);
    EXPECT_EQ(picture.CountNear(textLeft, textMiddle, textRight, textBottom, ui::kTextTop, 40), 0);
}

// Level 1 in the window after the player's swap: every cell shows its tile and its gem where
// the level scene's camera puts the board, as the same seed and swap leave the board when
// played headless. The player has been through the level's tips, which would lock the board.
TEST_P(ScreenshotTest, LevelBoardAfterASwapShowsEachGemInItsCell) {
    constexpr uint32_t kSeed = 7;
    const WindowSize size = GetParam();
    const TipsOfLevelOneSeen tipsSeen;
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    LevelRehearsal level(kSeed, size.width, size.height);
    ASSERT_TRUE(level.RunUntilQuiet(600)) << "the new board did not settle";
    const std::optional<LevelRehearsal::Swap> swap = level.FindLineSwap();
    ASSERT_TRUE(swap) << "no move on the new board";
    const std::string script = level.Script(*swap, level.frame() + 10);
    ASSERT_TRUE(level.RunUntilQuiet(1200)) << "the board did not settle after the swap";
    ASSERT_EQ(level.moves(), 19) << "the scripted swap was not played: " << script;

    ScreenPicture picture = Shoot(GameScenes::kCoreGame, level.frame() + 2, script, kSeed);
    ASSERT_GT(picture.width(), 0);
    picture.SetCamera(GameScenes::kLevelCameraPosition, GameScenes::kLevelCameraSize);
    // A point of each gem's own colour (below its highlight), and a point of the tile beside
    // the gem; both as fractions of the cell from its upper-left corner.
    constexpr float kGemX = 0.5f, kGemY = 0.62f;
    constexpr float kTileX = 0.08f, kTileY = 0.08f;
    const float cell = level.cellSize();
    std::vector<std::string> wrong;
    auto check = [&](const LevelRehearsal::Cell& at, const std::string& sprite, float fx,
                     float fy) {
        const Vector3 world = Offset(at.world, (fx - 0.5f) * cell, (0.5f - fy) * cell);
        const Rgb seen = picture.At(world);
        if (!Near(seen, ArtColour(sprite, fx, fy), 24)) {
            wrong.push_back("(" + std::to_string(at.r) + ", " + std::to_string(at.c) + ") " +
                            sprite + ": saw " + Describe(seen));
        }
    };
    const std::vector<LevelRehearsal::Cell> cells = level.Cells();
    ASSERT_EQ(cells.size(), 64u);
    for (const LevelRehearsal::Cell& at : cells) {
        ASSERT_FALSE(at.chipSprite.empty()) << "(" << at.r << ", " << at.c << ") has no chip";
        check(at, at.chipSprite, kGemX, kGemY);
        check(at, at.tileSprite, kTileX, kTileY);
    }
    // The frame runs along the top row, and nothing is drawn beyond it.
    for (const LevelRehearsal::Cell& at : {cells.front(), cells[7]}) {
        check({at.r - 1, at.c, Offset(at.world, 0.0f, cell), "", ""}, "Board/Frame/up_full", 0.5f,
              0.92f);
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    // Beyond the frame, between it and the panels, nothing of the board is drawn: the level's
    // background shows there, as its picture fills the screen (level 1 has background 10).
    engine::Vector3 centre{};
    for (const LevelRehearsal::Cell& at : cells) {
        centre = centre + at.world * (1.0f / static_cast<float>(cells.size()));
    }
    const bool portrait = size.width < size.height;
    const float outside = 4.6f * cell;
    const Vector3 beyond =
        portrait ? Offset(centre, 0.0f, outside) : Offset(centre, -outside, 0.0f);
    engine::Screen screen;
    screen.SetSize(size.width, size.height);
    engine::Camera camera(screen);
    camera.SetPosition(GameScenes::kLevelCameraPosition);
    camera.SetOrthographicSize(GameScenes::kLevelCameraSize);
    const Vector3 pixel = camera.WorldToScreenPoint(beyond);
    const std::string backdrop = portrait ? BackgroundManager::PortraitTemplateName(1)
                                          : BackgroundManager::LandscapeTemplateName(1);
    EXPECT_COLOUR_AT(picture, beyond,
                     ArtColour(backdrop, pixel.x / static_cast<float>(size.width),
                               1.0f - pixel.y / static_cast<float>(size.height)),
                     24);
    engine::Resources::ClearSearchRoots();
}

// Level 1's first tip in the window: the board darkened but for the four cells of the swap, the
// hand resting near the end of its way from (4, 2) to (5, 2), and the top balloon with the
// fairy, level 1's guide, and the tip's words. Played headless first with the same seed, so the
// test knows each cell's gem and tile and where the hand and the balloon stand.
TEST_P(ScreenshotTest, LevelOnesFirstTipDarkensAllButItsCellsAndShowsTheHandAndTheGuide) {
    constexpr uint32_t kSeed = 7;
    const WindowSize size = GetParam();
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    LevelRehearsal level(kSeed, size.width, size.height, CheckTutorialTip::kTutorialTip);
    auto overlay = [] {
        const GameController* game = GameController::instance();
        const Tutorial* tutorial = game != nullptr ? game->tutorialScript.get() : nullptr;
        return tutorial != nullptr ? tutorial->overlay.get() : nullptr;
    };
    // Fully shown, the hand halfway through its rest at the end of its way, so that a frame
    // more or less in the window shows it in the same place.
    ASSERT_TRUE(level.RunUntil(
        [&] {
            const TutorialOverlay* o = overlay();
            return o != nullptr && o->Alpha() == 1.0f && o->handPer[0] == 1.0f &&
                   o->handPer[1] >= 0.5f;
        },
        900))
        << "the tip did not come";
    const TutorialOverlay& shown = *overlay();
    ASSERT_TRUE(shown.hand->activeSelf());
    const float cell = level.cellSize();
    const Vector3 handPicture = shown.hand->FindChild("Picture")->transform().position();
    const float handHalf = 0.5f * TutorialScene::kHandSize * cell;
    const Vector3 balloon = shown.balloonUpHolder->transform().position();
    const float fit = shown.balloonUpHolder->transform().localScale().x;
    const engine::Vector2 balloonHalf = TutorialScene::kBalloonSize * (0.5f * fit);
    auto underHandOrBalloon = [&](Vector3 p) {
        return (std::abs(p.x - handPicture.x) < handHalf &&
                std::abs(p.y - handPicture.y) < handHalf) ||
               (std::abs(p.x - balloon.x) < balloonHalf.x &&
                std::abs(p.y - balloon.y) < balloonHalf.y);
    };

    ScreenPicture picture = Shoot(CheckTutorialTip::kTutorialTip, level.frame(), "", kSeed);
    ASSERT_GT(picture.width(), 0);
    picture.SetCamera(GameScenes::kLevelCameraPosition, GameScenes::kLevelCameraSize);

    // The darkening: its pieces' colour at their own opacity over what they cover.
    const Color dark{11 / 255.0f, 7 / 255.0f, 22 / 255.0f, 0.72f};
    auto darkened = [&](Color c) {
        const float keep = 1.0f - dark.a;
        return Color{c.r * keep + dark.r * dark.a, c.g * keep + dark.g * dark.a,
                     c.b * keep + dark.b * dark.a, 1.0f};
    };
    const std::vector<std::pair<int, int>> open = {{4, 2}, {5, 1}, {5, 2}, {5, 3}};
    std::vector<std::string> wrong;
    int darkChecked = 0;
    for (const LevelRehearsal::Cell& at : level.Cells()) {
        const bool isOpen =
            std::find(open.begin(), open.end(), std::pair{at.r, at.c}) != open.end();
        // A point of the gem and one of the tile in its corner; the corner only away from the
        // open cells, whose neighbours have the darkening's cut and its rim along their edges.
        const bool besideOpen = !isOpen && std::any_of(open.begin(), open.end(), [&](auto o) {
            return std::abs(o.first - at.r) <= 1 && std::abs(o.second - at.c) <= 1;
        });
        for (const auto& [sprite, fx, fy] :
             {std::tuple{at.chipSprite, 0.5f, 0.62f}, std::tuple{at.tileSprite, 0.08f, 0.08f}}) {
            const Vector3 world = Offset(at.world, (fx - 0.5f) * cell, (0.5f - fy) * cell);
            if (underHandOrBalloon(world) || (besideOpen && sprite == at.tileSprite)) {
                continue;
            }
            const Color art = ArtColour(sprite, fx, fy);
            const Color expected = isOpen ? art : darkened(art);
            const Rgb seen = picture.At(world);
            darkChecked += isOpen ? 0 : 1;
            if (!Near(seen, expected, 24)) {
                wrong.push_back("(" + std::to_string(at.r) + ", " + std::to_string(at.c) + ") " +
                                sprite + (isOpen ? " open" : " darkened") + ": saw " +
                                Describe(seen));
            }
        }
    }
    EXPECT_GT(darkChecked, 80);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);

    // The hand's palm, drawn over the darkening.
    EXPECT_COLOUR_AT(picture,
                     Offset(handPicture, 0.05f * TutorialScene::kHandSize * cell,
                            -0.12f * TutorialScene::kHandSize * cell),
                     ArtColour("Tutorial/hand", 0.55f, 0.62f), 24);
    // The balloon's paper near its upper right, the fairy's face beside it on the left, and
    // the words in its middle.
    const float bubbleX = balloon.x + TutorialScene::kBubbleOffset * fit;
    EXPECT_COLOUR_AT(
        picture,
        Offset(Vector3{bubbleX, balloon.y, balloon.z}, 0.4f * TutorialScene::kBubbleSize.x * fit,
               0.3f * TutorialScene::kBubbleSize.y * fit),
        ArtColour("Tutorial/balloon_up", 0.9f, 0.2f), 24);
    EXPECT_COLOUR_AT(picture,
                     Offset(balloon, -TutorialScene::kGuideOffset * fit,
                            0.05f * TutorialScene::kGuideSize * fit),
                     ArtColour("Guides/Up/fairy", 0.5f, 0.45f), 24);
    const Vector3 words{bubbleX, balloon.y, balloon.z};
    const engine::Vector2 area = TutorialScene::kWritingArea * (0.5f * fit);
    int ink = 0;
    for (float dx = -area.x; dx <= area.x; dx += 0.02f) {
        for (float dy = -area.y; dy <= area.y; dy += 0.02f) {
            const Rgb seen = picture.At(Offset(words, dx, dy));
            ink += seen.r < 140 && seen.g < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 300) << "the tip's words";
    engine::Resources::ClearSearchRoots();
}

// The game from its start: the loading screen with the game's name, then, once the title
// screen has loaded, its curtain sliding away to the left over the title: still over the left
// of the screen, gone from the right, where the title already looks as it does once the
// curtain has gone (the same seed, the same screen).
TEST_P(ScreenshotTest, TheLoadingScreenHandsOverToTheTitleScreenThroughTheCurtain) {
    const WindowSize size = GetParam();
    const int w = size.width;
    const int h = size.height;
    const int strip = w / 40;
    const auto share = [&](const ScreenPicture& picture, int left, Color colour) {
        return static_cast<double>(picture.CountNear(left, 0, left + strip, h, colour, 8)) /
               (strip * h);
    };

    const ScreenPicture loading = Shoot(GameScenes::FirstScene(), 10);
    ASSERT_GT(loading.width(), 0);
    EXPECT_GT(share(loading, 0, LoadingScreenController::kBackground), 0.99);
    EXPECT_GT(loading.CountNear(0, 0, w, h, Color::White(), 40), 200) << "the game's name";

    // The title screen loads on frame 55 and its curtain opens from frame 60 on, 20 frames.
    const ScreenPicture sliding = Shoot(GameScenes::FirstScene(), 70, "", 7);
    const ScreenPicture opened = Shoot(GameScenes::FirstScene(), 100, "", 7);
    ASSERT_GT(sliding.width(), 0);
    ASSERT_GT(opened.width(), 0);
    const auto asOpened = [&](int left) {
        int same = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = left; x < left + strip; ++x) {
                const Rgb a = sliding.Pixel(x, y);
                const Rgb b = opened.Pixel(x, y);
                same += std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 &&
                        std::abs(a.b - b.b) <= 8;
            }
        }
        return static_cast<double>(same) / (strip * h);
    };
    EXPECT_LT(asOpened(0), 0.05) << "the curtain on the left";
    EXPECT_GT(asOpened(w - strip), 0.9) << "the title screen on the right";
}

// Where a window's layout puts its panel: the design (reference pixels) fitted into its area of
// the windows' canvas, which matches the screen's width and height by halves.
struct FittedDesign {
    float pixelsPerPoint = 1.0f;  // screen pixels per point of the design
    float cx = 0.0f, cy = 0.0f;   // the design's centre, pixels from the upper-left corner

    FittedDesign(WindowSize size, engine::Vector2 design, engine::Vector2 areaMin,
                 engine::Vector2 areaMax) {
        const float w = static_cast<float>(size.width);
        const float h = static_cast<float>(size.height);
        const float canvas =
            std::exp2(0.5f * std::log2(w / 1080.0f) + 0.5f * std::log2(h / 1920.0f));
        const float areaWidth = (areaMax.x - areaMin.x) * w / canvas;
        const float areaHeight = (areaMax.y - areaMin.y) * h / canvas;
        pixelsPerPoint = canvas * std::min(areaWidth / design.x, areaHeight / design.y);
        cx = 0.5f * (areaMin.x + areaMax.x) * w;
        cy = h - 0.5f * (areaMin.y + areaMax.y) * h;
    }
    // A point of the design, from its centre with y up.
    std::pair<int, int> Pixel(float x, float y) const {
        return {static_cast<int>(std::floor(cx + x * pixelsPerPoint)),
                static_cast<int>(std::floor(cy - y * pixelsPerPoint))};
    }
    // A pointer action at that point, in world units of the default camera.
    std::string Pointer(WindowSize size, int frame, const char* action, float x, float y) const {
        const auto [px, py] = Pixel(x, y);
        const float ppu = static_cast<float>(size.height) / 10.0f;
        const float worldX =
            (static_cast<float>(px) + 0.5f - 0.5f * static_cast<float>(size.width)) / ppu;
        const float worldY =
            (0.5f * static_cast<float>(size.height) - static_cast<float>(py) - 0.5f) / ppu;
        return std::to_string(frame) + ":" + action + ":" + std::to_string(worldX) + ":" +
               std::to_string(worldY);
    }
};

// The colour of the panel picture's middle, which the sliced panel stretches over its inside.
Color PanelMiddle() {
    return ArtColour("UI/Panel", 0.5f, 0.5f);
}

// The map's start window over the dimmed map, on level 13 for a new player: its parchment, its
// guide (the fairy) on its upper left corner, its green Play button and the running mission's
// purple card at its right edge where the layout puts them in either orientation. Picking the two
// boosters the 200 mana covers and tapping the third opens the mana window in its place, its
// first pack's button green.
TEST_P(ScreenshotTest, StartLevelWindowAndItsManaWindowAreWhereTheirLayoutsPutThem) {
    const WindowSize size = GetParam();
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const bool portrait = size.width < size.height;
    // The panel's design (see StartWindowLook) and the points on it, from the design's centre.
    // The check scene starts a mission, so the panel stands a little left of its area's middle.
    const float areaLeft = portrait ? 0.05f : 0.15f;
    const float areaWidth = (portrait ? 0.95f : 0.9f) - areaLeft;
    const FittedDesign start(size, {1000.0f, 1180.0f},
                             {areaLeft - 0.05469212f * areaWidth, portrait ? 0.15f : 0.1f},
                             {areaLeft + 0.94530785f * areaWidth, 0.9f});
    constexpr float kPanelTop = 550.0f;
    const engine::Vector2 playGreen{-150.0f, kPanelTop - 1062.0f + 20.0f};
    const engine::Vector2 parchment{-380.0f, kPanelTop - 668.0f};
    const Color green = ArtColour("UI/ButtonGreen", 0.16f, 0.36f);
    std::vector<std::string> wrong;
    auto expect = [&](const ScreenPicture& picture, const char* what, const FittedDesign& design,
                      engine::Vector2 at, Color colour) {
        const auto [px, py] = design.Pixel(at.x, at.y);
        const Rgb seen = picture.Pixel(px, py);
        if (!Near(seen, colour, 24)) {
            wrong.push_back(std::string(what) + " at (" + std::to_string(px) + ", " +
                            std::to_string(py) + "): saw " + Describe(seen));
        }
    };

    const ScreenPicture opened = Shoot(CheckStartLevel::kStartLevel, 90);
    ASSERT_GT(opened.width(), 0);
    expect(opened, "parchment", start, parchment, PanelMiddle());
    expect(opened, "Play", start, playGreen, green);
    const auto [guideLeft, guideTop] = start.Pixel(-535.0f, 610.0f);
    const auto [guideRight, guideBottom] = start.Pixel(-235.0f, 310.0f);
    EXPECT_GT(opened.CountNear(guideLeft, guideTop, guideRight, guideBottom,
                               {1.0f, 143 / 255.0f, 196 / 255.0f, 1.0f}, 24),
              30)
        << "the fairy's pink hair";
    const Color panel = PanelMiddle();
    expect(opened, "the mission's card", start, {370.0f, 40.0f},
           {panel.r * 0.45f, panel.g * 0.3f, panel.b * 0.6f, 1.0f});

    std::string taps;
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * 270.0f;
        const float y = kPanelTop - 820.0f;
        taps += start.Pointer(size, 60 + 10 * i, "down", x, y) + " " +
                start.Pointer(size, 61 + 10 * i, "up", x, y) + " ";
    }
    const ScreenPicture mana = Shoot(CheckStartLevel::kStartLevel, 150, taps);
    ASSERT_GT(mana.width(), 0);
    const FittedDesign packs(size, {900.0f, 1000.0f}, {0.05f, 0.08f}, {0.95f, 0.9f});
    // Right of the coin and the price, on the button's green.
    expect(mana, "the first pack's button", packs, {334.0f, 242.0f},
           ArtColour("UI/ButtonGreen", 0.88f, 0.36f));
    expect(mana, "the mana window's parchment", packs, {-400.0f, 360.0f}, PanelMiddle());
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// Where the shop's layout puts a point of its panel (see ShopWindowLook): the 960 x 1500 panel
// stands 30 points below the middle of the canvas, which matches the screen's width and height
// by halves, and shrinks to keep 20 points clear at its sides and 130 above and below it.
struct ShopDesign {
    float canvas = 1.0f;  // screen pixels per point of the canvas
    float scale = 1.0f;   // the panel's own shrinking
    float cx = 0.0f, cy = 0.0f;

    explicit ShopDesign(WindowSize size) {
        const float w = static_cast<float>(size.width);
        const float h = static_cast<float>(size.height);
        canvas = std::exp2(0.5f * std::log2(w / 1080.0f) + 0.5f * std::log2(h / 1920.0f));
        scale = std::min({1.0f, (w / canvas - 40.0f) / 960.0f, (h / canvas - 260.0f) / 1500.0f});
        cx = 0.5f * w;
        cy = 0.5f * h + 30.0f * canvas;
    }
    // A point of the panel, from its centre with y up.
    std::pair<int, int> Pixel(float x, float y) const {
        return {static_cast<int>(std::floor(cx + x * scale * canvas)),
                static_cast<int>(std::floor(cy - y * scale * canvas))};
    }
};

// A pointer action at a point of the screen given in canvas points from its centre (y up), in
// world units of the default camera.
std::string CanvasPointer(WindowSize size, int frame, const char* action, float x, float y) {
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float canvas = std::exp2(0.5f * std::log2(w / 1080.0f) + 0.5f * std::log2(h / 1920.0f));
    const float ppu = h / 10.0f;
    return std::to_string(frame) + ":" + action + ":" + std::to_string(x * canvas / ppu) + ":" +
           std::to_string(y * canvas / ppu);
}

// The map's shop as the check scene opens it, once the store is ready: its coins tab chosen in
// front of the two others, the coin packs under it with their green price buttons. Tapping the
// first pack's button brings up the test store's dialog; its Buy brings the popup with the
// pack's coin in the middle of the screen and "+100" under it.
TEST_P(ScreenshotTest, TheShopSellsACoinPackThroughTheTestStoresDialog) {
    const WindowSize size = GetParam();
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const ShopDesign shop(size);
    std::vector<std::string> wrong;
    auto expect = [&](const ScreenPicture& picture, const char* what, std::pair<int, int> at,
                      Color colour) {
        const Rgb seen = picture.Pixel(at.first, at.second);
        if (!Near(seen, colour, 24)) {
            wrong.push_back(std::string(what) + " at (" + std::to_string(at.first) + ", " +
                            std::to_string(at.second) + "): saw " + Describe(seen));
        }
    };
    // The tabs' right ends, low down, clear of their icons and names; the first pack's price
    // button right of its price (the list scrolled to its top: the boxes, then the first row).
    constexpr float kTabY = 750.0f - 275.0f - 0.2f * 130.0f;
    constexpr float kTabEnd = 0.43f * 280.0f;
    const float packTop = 750.0f - 345.0f - 0.02f * (880.0f / 0.615f) - 390.0f;
    const engine::Vector2 buy{266.0f, packTop - 75.0f};

    const ScreenPicture opened = Shoot(CheckShop::kShop, 100);
    ASSERT_GT(opened.width(), 0);
    expect(opened, "the coins tab, chosen", shop.Pixel(-295.0f + kTabEnd, kTabY),
           ArtColour("UI/ShopTabChosen", 0.923f, 0.695f));
    expect(opened, "the powerups tab", shop.Pixel(kTabEnd, kTabY),
           ArtColour("UI/ShopTab", 0.923f, 0.695f));
    expect(opened, "the mana tab", shop.Pixel(295.0f + kTabEnd, kTabY),
           ArtColour("UI/ShopTab", 0.923f, 0.695f));
    expect(opened, "the first pack's button", shop.Pixel(buy.x + 114.0f, buy.y - 10.0f),
           ArtColour("UI/ButtonGreen", 0.88f, 0.6f));
    expect(opened, "the parchment between the rows", shop.Pixel(0.0f, packTop + 5.0f),
           PanelMiddle());

    // The dialog's Buy button: 180 points left of its panel's middle, 230 below it.
    const std::string taps =
        CanvasPointer(size, 100, "down", (buy.x) * shop.scale, (buy.y - 30.0f) * shop.scale) + " " +
        CanvasPointer(size, 101, "up", buy.x * shop.scale, (buy.y - 30.0f) * shop.scale) + " " +
        CanvasPointer(size, 130, "down", -180.0f, -230.0f) + " " +
        CanvasPointer(size, 131, "up", -180.0f, -230.0f);
    const ScreenPicture bought = Shoot(CheckShop::kShop, 185, taps);
    ASSERT_GT(bought.width(), 0);
    const auto popup = [&](float x, float y) {
        return std::pair<int, int>{
            static_cast<int>(std::floor(shop.cx + x * shop.canvas)),
            static_cast<int>(std::floor(0.5f * static_cast<float>(size.height) - y * shop.canvas))};
    };
    expect(bought, "the popup's card", popup(-200.0f, -170.0f), PanelMiddle());
    expect(bought, "the popup's coin", popup(-47.5f, 57.0f), ArtColour("UI/IconCoin", 0.3f, 0.5f));
    const auto [textLeft, textTop] = popup(-200.0f, -45.0f);
    const auto [textRight, textBottom] = popup(200.0f, -185.0f);
    EXPECT_GT(
        bought.CountNear(textLeft, textTop, textRight, textBottom, {0.16f, 0.5f, 0.14f, 1.0f}, 40),
        60)
        << "+100 in green";
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// The missions' check scene: the mission window with the mission's kind and the indicator's bar
// filled to 3 of 15 before the gain, then the rewards popup's first present over the dimmed
// screen, the bar risen to 9 of 15 behind it.
TEST_P(ScreenshotTest, MissionsCheckShowsTheWindowTheIndicatorsBarAndThePopupsPresent) {
    namespace check = CheckMissions;
    const WindowSize size = GetParam();
    const bool portrait = size.width < size.height;
    const check::Placement& at = portrait ? check::kPortrait : check::kLandscape;
    // Both screens draw the canvases' reference pixels at half size, centred.
    constexpr float kScale = 0.5f;
    auto pixel = [&](float x, float y) {
        return std::pair<int, int>{
            static_cast<int>(std::floor(0.5f * static_cast<float>(size.width) + x * kScale)),
            static_cast<int>(std::floor(0.5f * static_cast<float>(size.height) - y * kScale))};
    };
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    std::vector<std::string> wrong;
    auto expect = [&](const ScreenPicture& picture, const char* what, float x, float y,
                      Color colour) {
        const auto [px, py] = pixel(x, y);
        const Rgb seen = picture.Pixel(px, py);
        if (!Near(seen, colour, 24)) {
            wrong.push_back(std::string(what) + " at (" + std::to_string(px) + ", " +
                            std::to_string(py) + "): saw " + Describe(seen));
        }
    };
    // The indicator's bar fill, inside its card: the indicator is the card less its inset, the
    // bar area from 0.13 to 0.79 of it, the fill 9 pixels inside the bar's groove.
    const float indicatorHeight = at.cardSize.y - 2.0f * check::kCardInset;
    const float fillBottom = at.card.y - 0.5f * indicatorHeight + 0.13f * indicatorHeight + 9.0f;
    const float fillTop = at.card.y - 0.5f * indicatorHeight + 0.79f * indicatorHeight - 9.0f;
    const auto barAt = [&](float share) { return fillBottom + share * (fillTop - fillBottom); };
    const Color gold = ArtColour("Missions/bar_fill", 0.5f, 0.5f);
    const Color groove = ArtColour("Missions/bar_back", 0.5f, 0.5f);
    // The window's red gem, left of its middle.
    const float gemSize = 210.0f * at.windowScale;
    const float gemX = at.window.x - 0.2f * gemSize;
    const float gemY = at.window.y + 0.27f * 980.0f * at.windowScale;
    const Color red = ArtColour("Missions/kind_collect_red_gems", 0.3f, 0.5f);

    const ScreenPicture before = Shoot(check::kMissions, 50);
    ASSERT_GT(before.width(), 0);
    expect(before, "the bar filled low", at.card.x, barAt(0.1f), gold);
    expect(before, "the bar empty above 3 of 15", at.card.x, barAt(0.4f), groove);
    expect(before, "the window's red gem", gemX, gemY, red);

    // The popup: ten units over the canvas's height, in portrait scaled to the screen's width.
    const ScreenPicture paying = Shoot(check::kMissions, 270);
    ASSERT_GT(paying.width(), 0);
    const float unit = MissionRewardsPopup::kUnit * 0.5625f;
    const float presentSize = 2.7f * unit;
    const float presentY = 0.35f * unit;
    expect(paying, "the first threshold's present", -0.15f * presentSize,
           presentY - 0.1f * presentSize, ArtColour("Missions/present1", 0.35f, 0.6f));
    const auto dimmed = [](Color c) { return Color{0.45f * c.r, 0.45f * c.g, 0.45f * c.b, 1.0f}; };
    expect(paying, "the bar risen to 9 of 15, dimmed", at.card.x, barAt(0.5f), dimmed(gold));
    // Above the gain's caption, which stands over the bar's new height.
    expect(paying, "the bar empty near its top", at.card.x, barAt(0.9f), dimmed(groove));
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// Portrait as the game starts, and landscape: the screen follows the window.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenshotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace

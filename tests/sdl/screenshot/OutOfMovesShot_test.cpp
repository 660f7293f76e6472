// The out-of-moves window over the level in a real window on a virtual display: level 13 of
// the check scene runs out of moves a second after it starts, and the level opens its window:
// the three objectives still missing on their plates, the green offer of five more moves, the
// red give-up button on the parchment, and behind it the level darkened to half by the overlay,
// as the same seed showed it just before the moves ran out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/check/CheckEndWindows.h"
#include "engine/io/Resources.h"
#include "level/windows/OutOfMovesLook.h"
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/WindowShotTest.h"
#include "tests/sdl/screenshot/WindowSize.h"

namespace {

using engine::Color;
using engine::Vector2;

class OutOfMovesShotTest : public WindowShotTest {
protected:
    // The curtain opens, the level plays its second, and the window falls in and the dimming
    // fades in well before the last frame; the first shot is taken before the moves run out.
    static constexpr uint64_t kBeforeFrames = 45;
    static constexpr uint64_t kOpenFrames = 150;
    static constexpr uint32_t kSeed = 7;

    ScreenPicture Shoot(uint64_t frames) {
        return WindowShotTest::Shoot(
            {.scene = CheckEndWindows::kOutOfMovesOverLevel, .frames = frames, .seed = kSeed});
    }

    // The pixel of a point of the level's canvas, in reference pixels from the screen's middle
    // with y up: both window sizes draw the canvas at half size.
    std::pair<int, int> Pixel(Vector2 at) const {
        const WindowSize size = GetParam();
        return {static_cast<int>(std::floor(0.5f * static_cast<float>(size.width) + 0.5f * at.x)),
                static_cast<int>(std::floor(0.5f * static_cast<float>(size.height) - 0.5f * at.y))};
    }
};

Color Halved(Rgb colour) {
    return {colour.r / 510.0f, colour.g / 510.0f, colour.b / 510.0f, 1.0f};
}

TEST_P(OutOfMovesShotTest, TheWindowShowsTheMissingObjectivesAndItsOfferOverTheDimmedLevel) {
    namespace look = OutOfMovesLook;
    const WindowSize size = GetParam();
    const bool portrait = size.width < size.height;
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const ScreenPicture before = Shoot(kBeforeFrames);
    const ScreenPicture open = Shoot(kOpenFrames);
    ASSERT_GT(before.width(), 0);
    ASSERT_GT(open.width(), 0);

    // Points of the panel from the screen's middle: its top edge, the slots' and the buttons'
    // rows (see OutOfMovesLook and EndWindowPieces).
    const float top = look::kPanelSize.y / 2.0f - look::kPanelLowered;
    const float iconsY = top - 225.0f - 35.0f + 22.0f;
    const float offerY = top + look::kOfferY;
    const float giveUpY = top + look::kGiveUpY;
    std::vector<std::string> wrong;
    const auto expect = [&](const ScreenPicture& picture, const char* what, Vector2 at,
                            Color colour, int tolerance = 24) {
        const auto [px, py] = Pixel(at);
        const Rgb seen = picture.Pixel(px, py);
        if (!Near(seen, colour, tolerance)) {
            wrong.push_back(std::string(what) + " at (" + std::to_string(px) + ", " +
                            std::to_string(py) + "): saw " + Describe(seen));
        }
    };
    expect(open, "the parchment", {-380.0f, giveUpY}, ArtColour("UI/Panel", 0.5f, 0.5f));
    expect(open, "the gold tiles still to collect", {-240.0f, iconsY},
           ArtColour("Level/gold_tiles", 0.5f, 0.5f));
    expect(open, "the blue chips still to collect", {0.0f, iconsY},
           ArtColour("Board/Chips/blue", 0.5f, 0.5f));
    expect(open, "the boxes still to collect", {240.0f, iconsY},
           ArtColour("Level/ice", 0.5f, 0.5f));
    expect(open, "the offer's green", {5.6f, offerY - 37.5f},
           ArtColour("UI/ButtonGreen", 0.51f, 0.75f));
    expect(open, "the give-up button's red", {-140.0f, giveUpY},
           ArtColour("UI/ButtonRed", 0.15f, 0.5f));
    // The level's panels beside and below the window, as they were, at half their light.
    const std::vector<Vector2> level =
        portrait ? std::vector<Vector2>{{-500.0f, -860.0f}, {500.0f, -860.0f}, {0.0f, -900.0f}}
                 : std::vector<Vector2>{{-800.0f, 0.0f}, {800.0f, 0.0f}, {-850.0f, -450.0f}};
    for (const Vector2 at : level) {
        const auto [px, py] = Pixel(at);
        expect(open, ("the level dimmed, " + Describe(before.Pixel(px, py)) + " before").c_str(),
               at, Halved(before.Pixel(px, py)), 6);
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// Portrait as the game starts, and landscape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, OutOfMovesShotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace

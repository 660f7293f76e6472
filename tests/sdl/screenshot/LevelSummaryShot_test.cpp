// The level summary of a won level with a mission running, in a real window on a virtual
// display: the check scene played to the moment its stars are out and its indicator rises. The
// same scene played headless in the test's own process, on a screen of the window's size, says
// where the layout puts the stars, the indicator's mission icon and the continue button; the
// screenshot must show each there.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/check/CheckLevelSummary.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/windows/WindowLevelSummary.h"
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/WindowShotTest.h"
#include "tests/sdl/screenshot/WindowSize.h"
#include "tests/support/ApplicationReset.h"

namespace {

using engine::Vector2;

// The stars are out and have stopped swelling; the mission's popup has not come yet.
constexpr uint64_t kFrames = 300;
constexpr uint32_t kSeed = 3;

// Where the headless run's summary put its parts, in pixels from the upper-left corner.
struct Layout {
    bool opened = false;
    int starsShown = 0;
    std::array<Vector2, 3> stars{};
    Vector2 missionIcon;
    Vector2 continueLeft;  // on the button's face, left of its words
};

Vector2 FromTop(Vector2 screen, int height) {
    return {screen.x, static_cast<float>(height) - screen.y};
}

Layout Rehearse(WindowSize size) {
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner(engine::EngineConfig{kSeed});
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    engine.screen().SetSize(size.width, size.height);
    GameScenes::Register(engine);
    CheckLevelSummary::Register(engine);
    Layout layout;
    if (!engine.scenes().LoadScene(CheckLevelSummary::kLevelSummaryMission)) {
        return layout;
    }
    runner.Step(kFrames);
    const GameController* game = GameController::instance();
    const WindowLevelSummary* summary = game != nullptr ? game->levelSummaryScript.get() : nullptr;
    if (summary == nullptr || !summary->gameObject().activeSelf()) {
        return layout;
    }
    layout.opened = true;
    for (size_t i = 0; i < 3; ++i) {
        const engine::GameObject* star = summary->star[i].get();
        layout.starsShown += star->activeInHierarchy() ? 1 : 0;
        layout.stars[i] =
            FromTop(star->GetComponent<engine::ui::RectTransform>()->screenCenter(), size.height);
    }
    layout.missionIcon =
        FromTop(summary->missionIndicatorTargetAnchor->screenCenter(), size.height);
    const engine::Rect button = summary->gameObject()
                                    .FindChild("Area/Panel/Continue")
                                    ->GetComponent<engine::ui::RectTransform>()
                                    ->screenRect();
    layout.continueLeft =
        FromTop({button.x + 0.1f * button.width, button.y + 0.5f * button.height}, size.height);
    ProfileManager::instance().ClearProfile();
    return layout;
}

class LevelSummaryShotTest : public WindowShotTest {};

TEST_P(LevelSummaryShotTest, TheStarsTheMissionAndContinueStandWhereTheLayoutPutsThem) {
    const Layout layout = Rehearse(GetParam());
    ASSERT_TRUE(layout.opened);
    ASSERT_EQ(layout.starsShown, 3);
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const ScreenPicture picture =
        Shoot({.scene = CheckLevelSummary::kLevelSummaryMission, .frames = kFrames, .seed = kSeed});
    ASSERT_GT(picture.width(), 0);

    std::vector<std::string> wrong;
    const auto expect = [&](const char* what, Vector2 at, engine::Color colour) {
        const Rgb seen = picture.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        if (!Near(seen, colour, 28)) {
            wrong.push_back(std::string(what) + " at (" + std::to_string(at.x) + ", " +
                            std::to_string(at.y) + "): saw " + Describe(seen));
        }
    };
    const engine::Color gold = ArtColour("Summary/star", 0.5f, 0.55f);
    for (const Vector2 star : layout.stars) {
        expect("a star won", star, gold);
    }
    expect("the mission's kind", layout.missionIcon,
           ArtColour("Missions/kind_collect_stars", 0.5f, 0.5f));
    expect("the continue button", layout.continueLeft, ArtColour("UI/ButtonGreen", 0.1f, 0.5f));
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// Portrait as the game starts, and landscape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LevelSummaryShotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace

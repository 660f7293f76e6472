// The title screen with a pushed reward, in a real window on a virtual display: the check scene
// played to the moment the rainbow and the coins have landed in their row under the chest and the
// claim button shows. The same scene played headless in the test's own process, on a screen of
// the window's size, says where the layout puts the chest, the two rewards and the claim button;
// the screenshot must show each picture there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ProfileManager.h"
#include "app/check/CheckPushedReward.h"
#include "app/title/TitleScreenController.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/notifications/NotificationReward.h"
#include "meta/notifications/NotificationRewardPopup.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/web/FakeWebClient.h"
#include "tests/sdl/screenshot/GameProcess.h"
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/WindowSize.h"
#include "tests/sdl/screenshot/XvfbDisplay.h"
#include "tests/support/ApplicationReset.h"

namespace {

using engine::Rect;

// Both rewards have landed and bounced, the claim button shows, nothing moves.
constexpr uint64_t kFrames = 160;
constexpr uint32_t kSeed = 7;

// Where the headless run put the popup's pictures, in pixels from the upper-left corner.
struct Layout {
    bool claimShown = false;
    std::vector<std::string> sprites;  // of the rewards, in their order
    std::vector<Rect> rewards;
    Rect chest;
    Rect claim;
};

Rect FromTop(Rect screen, int height) {
    return {screen.x, static_cast<float>(height) - screen.y - screen.height, screen.width,
            screen.height};
}

Rect ScreenRectOf(const engine::GameObject& object, int height) {
    return FromTop(object.GetComponent<engine::ui::RectTransform>()->screenRect(), height);
}

Layout Rehearse(WindowSize size) {
    engine::TempDataFolder folder;
    const services::ScopedService<services::web::WebClient> web(
        &services::ServiceHub::SetWeb, std::make_unique<services::web::FakeWebClient>());
    engine::HeadlessRunner runner(engine::EngineConfig{kSeed});
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    engine.screen().SetSize(size.width, size.height);
    CheckPushedReward::Register(engine);
    Layout layout;
    if (!engine.scenes().LoadScene(CheckPushedReward::kScene)) {
        return layout;
    }
    runner.Step(kFrames);
    const engine::GameObject* root = engine.Find(TitleScreenController::kScene);
    const TitleScreenController* title =
        root != nullptr ? root->GetComponent<TitleScreenController>() : nullptr;
    const NotificationRewardPopup* popup =
        title != nullptr ? title->notificationRewardPopup.get() : nullptr;
    if (popup == nullptr || !popup->gameObject().activeSelf()) {
        return layout;
    }
    layout.claimShown = popup->claimButton->activeSelf();
    for (const auto& item : popup->rewardsObjRefs) {
        layout.sprites.push_back(item->sprite->sprite());
        layout.rewards.push_back(ScreenRectOf(item->sprite->gameObject(), size.height));
    }
    layout.chest = ScreenRectOf(*popup->chestGO, size.height);
    layout.claim = ScreenRectOf(*popup->claimButton, size.height);
    ProfileManager::instance().ClearProfile();
    return layout;
}

engine::Color ArtColour(const std::string& sprite, float fx, float fy) {
    const auto file = engine::Resources::Locate(sprite + ".png");
    if (!file) {
        ADD_FAILURE() << "no picture for " << sprite;
        return {};
    }
    const ScreenPicture art = ScreenPicture::Load(*file);
    const Rgb pixel = art.Pixel(static_cast<int>(fx * static_cast<float>(art.width())),
                                static_cast<int>(fy * static_cast<float>(art.height())));
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1.0f};
}

class PushedRewardShotTest : public ::testing::TestWithParam<WindowSize> {
protected:
    static void SetUpTestSuite() { display = new XvfbDisplay(2048, 2048); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(display->name().empty()) << display->error(); }

    ScreenPicture Shoot() {
        const WindowSize size = GetParam();
        const std::filesystem::path shot = folder.path() / "pushed.png";
        const std::vector<std::string> arguments = {
            "--window",
            "--scene",
            CheckPushedReward::kScene,
            "--size",
            std::to_string(size.width) + "x" + std::to_string(size.height),
            "--frames",
            std::to_string(kFrames),
            "--screenshot",
            shot.string(),
            "--seed",
            std::to_string(kSeed)};
        const std::vector<std::pair<std::string, std::string>> environment = {
            {"DISPLAY", display->name()},
            {"SDL_AUDIODRIVER", "dummy"},
            {"QUILLMERE_DATA_HOME", folder.path().string()},
            // No server answers the version check, so no window comes after the popup.
            {"QUILLMERE_SERVER_URL", "http://127.0.0.1:9"},
            {"SDL_RENDER_DRIVER", "software"},
            {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};
        const GameRun run = RunGame(arguments, environment, folder.path() / "game.log", 120);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ScreenPicture picture = ScreenPicture::Load(shot);
        EXPECT_EQ(picture.width(), size.width) << run.output;
        return picture;
    }

    static XvfbDisplay* display;
    engine::TempDataFolder folder;
};

XvfbDisplay* PushedRewardShotTest::display = nullptr;

TEST_P(PushedRewardShotTest, TheChestTheLandedRewardsAndTheClaimButtonShowWhereTheyStand) {
    const Layout layout = Rehearse(GetParam());
    ASSERT_TRUE(layout.claimShown);
    ASSERT_EQ(layout.sprites, (std::vector<std::string>{"Level/rainbow", "UI/IconCoin"}));
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const ScreenPicture picture = Shoot();
    ASSERT_GT(picture.width(), 0);

    // A point of a picture (fractions from its upper-left corner) must show the picture's own
    // colour there, give or take a pixel, as the pictures are small.
    std::vector<std::string> wrong;
    const auto expect = [&](const std::string& what, const std::string& sprite, const Rect& at,
                            float fx, float fy) {
        const int x = static_cast<int>(at.x + fx * at.width);
        const int y = static_cast<int>(at.y + fy * at.height);
        const engine::Color colour = ArtColour(sprite, fx, fy);
        if (picture.CountNear(x - 1, y - 1, x + 2, y + 2, colour, 28) == 0) {
            wrong.push_back(what + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                            "): saw " + Describe(picture.Pixel(x, y)));
        }
    };
    expect("the chest's heart", "Notifications/chest", layout.chest, 0.5f, 0.56f);
    expect("the chest's wood", "Notifications/chest", layout.chest, 0.35f, 0.8f);
    expect("the rainbow's green", "Level/rainbow", layout.rewards[0], 0.5f, 0.523f);
    expect("the coin's star", "UI/IconCoin", layout.rewards[1], 0.5f, 0.5f);
    expect("the claim button", "UI/ButtonGreen", layout.claim, 0.1f, 0.5f);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// Portrait as the game starts, and landscape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PushedRewardShotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace

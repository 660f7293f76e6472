// The title screen with a pushed reward, in a real window on a virtual display: the check scene
// played to the moment the rainbow and the coins have landed in their row under the chest and the
// claim button shows. The same scene played headless in the test's own process, on a screen of
// the window's size, says where the layout puts the chest, the two rewards and the claim button;
// the screenshot must show each picture there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/WindowShotTest.h"
#include "tests/sdl/screenshot/WindowSize.h"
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

class PushedRewardShotTest : public WindowShotTest {};

TEST_P(PushedRewardShotTest, TheChestTheLandedRewardsAndTheClaimButtonShowWhereTheyStand) {
    const Layout layout = Rehearse(GetParam());
    ASSERT_TRUE(layout.claimShown);
    ASSERT_EQ(layout.sprites, (std::vector<std::string>{"Level/rainbow", "UI/IconCoin"}));
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    // No server answers the version check, so no window comes after the popup.
    const ScreenPicture picture = Shoot({.scene = CheckPushedReward::kScene,
                                         .frames = kFrames,
                                         .seed = kSeed,
                                         .serverUnreachable = true});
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

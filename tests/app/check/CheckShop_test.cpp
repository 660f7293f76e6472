#include "app/check/CheckShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/lives/WindowOutOfLivesMap.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/shop/WindowShop.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/store/HeadlessTestStorePresenter.h"
#include "services/store/LocalStore.h"
#include "services/store/TestStoreSettings.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

// The test store selling the smallest coin pack, whatever the build's own settings say.
services::store::TestStoreSettings SellingPackOne() {
    services::store::TestStoreSettings settings;
    settings.prices.emplace("gold1", 0.99);
    return settings;
}

// The scene as `quillmere --scene Shop` starts it headless: with the game's own test store,
// whose dialog confirms by itself.
class CheckShopTest : public ::testing::Test {
protected:
    CheckShopTest() {
        runner.SetWallClock(engine::DateTime(2024, 6, 1, 12, 0, 0));
        testing_support::ResetApplicationState();
        GameScenes::Register(engine());
        CheckShop::Register(engine());
    }
    ~CheckShopTest() override { ProfileManager::instance().ClearProfile(); }

    engine::Engine& engine() { return runner.engine(); }
    static Profile& profile() { return ProfileManager::instance().profile; }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = engine().Find("MapCanvas/" + path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    void Tap(const std::string& path) {
        runner.TapAtScreen(Find(path).GetComponent<engine::ui::RectTransform>()->screenCenter());
    }
    // Until the shop's opening clip and scroll have ended.
    bool Settled(const WindowShop& shop) {
        return runner.RunUntil(
            [&] {
                return shop.IsOpen() && !shop.startScrollEffect &&
                       !shop.GetComponent<engine::Animation>()->isPlaying();
            },
            180);
    }

    engine::TempDataFolder dataFolder;
    testing_support::ServiceFakes fakes;
    services::ScopedService<services::store::StoreService> testStore{
        &services::ServiceHub::SetStore,
        services::store::MakeLocalStore(
            std::make_unique<services::store::HeadlessTestStorePresenter>(), SellingPackOne())};
    engine::HeadlessRunner runner;
};

// The shop opens with the store's packs once the store is ready; a player out of lives and
// short of coins goes from the out-of-lives window to the shop, buys coins through the test
// store's dialog, comes back and refills the lives; the coins counter's plus opens the shop.
TEST_F(CheckShopTest, TheShopSellsCoinsToAPlayerShortOfCoinsForLives) {
    ASSERT_TRUE(engine().scenes().LoadScene(CheckShop::kShop));
    runner.Step();
    auto* shop = Find("WindowShop").GetComponent<WindowShop>();
    ASSERT_TRUE(Settled(*shop));
    EXPECT_FALSE(shop->storeError) << "opened once the store was ready";
    EXPECT_EQ(profile().lives, 0);
    Tap("WindowShop/Panel/Close");
    ASSERT_TRUE(runner.RunUntil([&] { return !shop->gameObject().activeSelf(); }, 60));
    runner.Step(30);

    profile().coins = 40;
    Tap("LivesPanel");
    engine::GameObject& outOfLives = Find("WindowOutOfLivesMap");
    ASSERT_TRUE(outOfLives.activeSelf());
    runner.Step(30);
    Tap("WindowOutOfLivesMap/Panel/GetLives");
    ASSERT_TRUE(Settled(*shop)) << "40 coins are not enough for lives";
    EXPECT_EQ(shop->backWindow.get(), &outOfLives);

    Tap("WindowShop/Panel/Pages/Coins/Content/StandardOffers/Pack1/Buy");
    ASSERT_TRUE(runner.RunUntil([&] { return shop->boughtPopupAnimationInProgress; }, 180));
    EXPECT_EQ(profile().coins, 140);
    EXPECT_EQ(shop->boughtPopupText->text(), "+100");
    ASSERT_TRUE(runner.RunUntil([&] { return !shop->boughtPopupAnimationInProgress; }, 240));

    Tap("WindowShop/Panel/Close");
    EXPECT_TRUE(outOfLives.activeSelf()) << "back where the player came from";
    runner.Step(40);
    Tap("WindowOutOfLivesMap/Panel/GetLives");
    EXPECT_EQ(profile().lives, 5);
    EXPECT_EQ(profile().coins, 50);
    ASSERT_TRUE(runner.RunUntil([&] { return !outOfLives.activeSelf(); }, 60));
    runner.Step(30);

    Tap("CoinsPanel");
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(shop->backWindow.get(), nullptr);
}

}  // namespace

#include "meta/notifications/NotificationRewardPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/notifications/NotificationReward.h"
#include "meta/notifications/NotificationRewardsLook.h"
#include "tests/support/ApplicationReset.h"

namespace {

using T = NOTIFICATION_REWARD_TYPE;
using Rewards = std::vector<NotificationRewardItem>;
constexpr float kPi = std::numbers::pi_v<float>;

// What a reward's count says, for every kind: coins the number, anything else "x" and the
// number from two on, and nothing for one.
TEST(NotificationRewardTest, TheCountSaysTheCoinsAndXAndTheNumberOfAnythingElseGivenMoreThanOnce) {
    struct Case {
        NotificationRewardItem reward;
        const char* text;
    };
    const Case cases[] = {
        {{T::COINS, 100}, "100"},
        {{T::COINS, 1}, "1"},
        {{T::PWP_RAINBOW, 1}, ""},
        {{T::PWP_HAMMER, 2}, "x2"},
        {{T::PWP_SHUFFLER, 12}, "x12"},
        {{T::PWP_INFUSE, 1}, ""},
        {{T::PWP_CLONNER, 3}, "x3"},
        {{T::MANA, 50}, "x50"},
        {{T::MANA, 1}, ""},
        {{T::UNLIMITED_LIVESx6h, 2}, "x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.reward.type)) + " " +
                     std::to_string(c.reward.count));
        EXPECT_EQ(NotificationReward::CountText(c.reward), c.text);
    }
}

// The popup on the game's 540 x 960 screen, under a canvas laid out as the title screen's.
class NotificationRewardPopupTest : public ::testing::Test {
protected:
    NotificationRewardPopupTest() {
        testing_support::ResetApplicationState();
        canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        canvas->SetMatchWidthOrHeight(0.5f);
        auto* screen = engine()
                           .CreateObject("Screen", &canvas->transform())
                           ->AddComponent<engine::ui::RectTransform>();
        screen->Stretch();
        popup = NotificationRewardsLook::BuildPopup(engine(), screen->transform());
        runner.Step();
    }

    engine::Engine& engine() { return runner.engine(); }
    void Open(const Rewards& rewards) {
        popup->Prepare(rewards);
        popup->gameObject().SetActive(true);
    }
    bool Shown() const { return popup->gameObject().activeSelf(); }
    bool ClaimShown() const { return popup->claimButton->activeSelf(); }
    const NotificationReward& Item(size_t i) const { return *popup->rewardsObjRefs.at(i); }

    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    engine::ui::Canvas* canvas = nullptr;
    NotificationRewardPopup* popup = nullptr;
};

// One rainbow and 100 coins: the rainbow shows without a count and the coins with theirs, in a
// row under the chest; a tap sends both off, the last first, and both end at the same point
// above the screen before the popup and its blocker go.
TEST_F(NotificationRewardPopupTest, ARainbowAndCoinsShowAsPushedAndBothEndAtTheSamePoint) {
    Open({{T::PWP_RAINBOW, 1}, {T::COINS, 100}});
    ASSERT_TRUE(runner.RunUntil([&] { return ClaimShown(); }, 300));
    ASSERT_EQ(popup->rewardsObjRefs.size(), 2u);
    const struct {
        const char* sprite;
        const char* text;
        float x;
    } expected[] = {{"Level/rainbow", "", -0.9f}, {"UI/IconCoin", "100", 0.9f}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const NotificationReward& item = Item(i);
        EXPECT_EQ(item.sprite->sprite(), expected[i].sprite);
        EXPECT_EQ(item.text->text(), expected[i].text);
        const engine::Vector3 at = item.LocalPosition();
        EXPECT_NEAR(at.x, expected[i].x, 1e-4f);
        EXPECT_NEAR(at.y, -1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(at.z, -3.0f);
        EXPECT_FLOAT_EQ(item.transform().localScale().x, 1.0f);
    }

    runner.TapAt({0.0f, 0.0f});
    ASSERT_TRUE(popup->closeing);
    EXPECT_EQ(Item(0).delay, 125);
    EXPECT_EQ(Item(1).delay, 0);
    // Each item where it switched itself off, in the order they did.
    std::vector<size_t> landed;
    std::vector<engine::Vector3> where;
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            for (size_t i = 0; i < 2; ++i) {
                if (!Item(i).gameObject().activeSelf() &&
                    std::find(landed.begin(), landed.end(), i) == landed.end()) {
                    landed.push_back(i);
                    where.push_back(Item(i).WorldPosition());
                }
            }
            return !Shown();
        },
        300));
    EXPECT_EQ(landed, (std::vector<size_t>{1, 0})) << "the last leaves first";
    for (const engine::Vector3 at : where) {
        EXPECT_NEAR(at.x, 2.0f, 1e-3f);
        EXPECT_NEAR(at.y, 6.0f, 1e-3f);
        EXPECT_FLOAT_EQ(at.z, -3.0f);
    }
    EXPECT_FALSE(popup->raycastBlocker->activeSelf());
}

// Until the claim button shows a release of the pointer does nothing; the first after it
// closes the popup.
TEST_F(NotificationRewardPopupTest, TapsBeforeTheClaimButtonShowsAreIgnored) {
    Open({{T::PWP_HAMMER, 3}, {T::COINS, 200}, {T::PWP_RAINBOW, 1}});
    runner.Step();
    EXPECT_TRUE(popup->raycastBlocker->activeSelf());
    int taps = 0;
    while (!ClaimShown() && taps < 30) {
        runner.PressAt({1.0f, 1.0f});
        const bool opening = popup->animate;
        runner.ReleaseAt({1.0f, 1.0f});
        ++taps;
        if (opening) {
            ASSERT_FALSE(popup->closeing) << "tap " << taps;
        }
        runner.Step(6);
    }
    ASSERT_TRUE(ClaimShown());
    EXPECT_GT(taps, 10);
    EXPECT_FALSE(popup->animate);
    for (const auto& item : popup->rewardsObjRefs) {
        EXPECT_FALSE(item->IsShowAnimationPlaying());
        EXPECT_EQ(item->step, 0);
    }
    runner.TapAt({1.0f, 1.0f});
    EXPECT_TRUE(popup->closeing);
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(); }, 300));
}

// The background first, the chest a quarter of a second later, the first item at one second,
// each next one 0.05 s sooner than the one before it; a popup shown again starts afresh.
TEST_F(NotificationRewardPopupTest, TheChestAndTheItemsComeOnTheirTimes) {
    const Rewards three = {{T::COINS, 10}, {T::PWP_INFUSE, 2}, {T::PWP_CLONNER, 1}};
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Open(three);
        EXPECT_TRUE(popup->animate);
        EXPECT_FALSE(popup->chestGO->activeSelf());
        EXPECT_FALSE(ClaimShown());
        EXPECT_TRUE(popup->rewardsObjRefs.empty()) << "the last showing's items are gone";
        // Frames from the opening: the chest at 15, the items at 60, 75 and 87.
        struct Moment {
            int frame;
            bool chest;
            size_t items;
        };
        const Moment moments[] = {{13, false, 0}, {17, true, 0}, {58, true, 0}, {62, true, 1},
                                  {73, true, 1},  {77, true, 2}, {85, true, 2}, {89, true, 3}};
        int at = 0;
        for (const Moment& m : moments) {
            runner.Step(static_cast<uint64_t>(m.frame - at));
            at = m.frame;
            EXPECT_EQ(popup->chestGO->activeSelf(), m.chest) << "frame " << m.frame;
            EXPECT_EQ(popup->rewardsObjRefs.size(), m.items) << "frame " << m.frame;
        }
        ASSERT_TRUE(runner.RunUntil([&] { return ClaimShown(); }, 300));
        runner.TapAt({0.0f, 0.0f});
        ASSERT_TRUE(runner.RunUntil([&] { return !Shown(); }, 300));
    }
}

// The fly-out rises in an arc of 2 over the line from the chest to the item's place, growing
// from nothing; the fly-in dips 5 below the line to the point, its scale swelling and then
// shrinking to a fifth.
TEST_F(NotificationRewardPopupTest, TheItemsFlyOutOnAnArcAndOffOnADip) {
    Open({{T::COINS, 100}});
    ASSERT_TRUE(runner.RunUntil([&] { return !popup->rewardsObjRefs.empty(); }, 120));
    const NotificationReward& item = Item(0);
    EXPECT_FLOAT_EQ(item.transform().localScale().x, 0.0f) << "made from nothing";
    int seen = 0;
    while (item.flying && seen < 60) {
        runner.Step();
        const float p = item.per[0];
        if (p > 0.0f && p < 1.0f) {
            ++seen;
            const engine::Vector3 at = item.LocalPosition();
            EXPECT_NEAR(at.x, 0.0f, 1e-4f);
            EXPECT_NEAR(at.y, -p + 2.0f * std::sin(kPi * p), 1e-4f) << p;
            EXPECT_FLOAT_EQ(item.transform().localScale().x, p);
        }
    }
    EXPECT_NEAR(seen, 29, 1) << "half a second";
    ASSERT_TRUE(runner.RunUntil([&] { return ClaimShown(); }, 300));
    const engine::Vector3 start = item.WorldPosition();
    runner.TapAt({0.0f, 0.0f});
    EXPECT_NEAR(item.startPosition2.x, start.x, 1e-5f);
    EXPECT_NEAR(item.startPosition2.y, start.y, 1e-5f);
    seen = 0;
    while (item.gameObject().activeSelf() && seen < 60) {
        const float p = item.per[1];
        if (p > 0.0f && p < 1.0f) {
            ++seen;
            const engine::Vector3 at = item.WorldPosition();
            EXPECT_NEAR(at.x, start.x + (2.0f - start.x) * p, 1e-3f) << p;
            EXPECT_NEAR(at.y, start.y + (6.0f - start.y) * p - 5.0f * std::sin(kPi * p), 1e-3f)
                << p;
            EXPECT_NEAR(item.transform().localScale().x, 1.0f - 0.8f * p + 0.6f * std::sin(kPi * p),
                        1e-5f);
        }
        runner.Step();
    }
    EXPECT_NEAR(seen, 49, 1) << "50 sixtieths";
}

// Ten units over the canvas's height, and in portrait the screen's width over its height of
// that; laid out again when the screen changes.
TEST_F(NotificationRewardPopupTest, ThePopupIsScaledToTheScreen) {
    Open({{T::COINS, 5}});
    struct Case {
        int width, height;
        float portrait;
    };
    for (const Case c : {Case{540, 960, 540.0f / 960.0f}, Case{960, 540, 1.0f},
                         Case{1080, 2340, 1080.0f / 2340.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine().screen().SetSize(c.width, c.height);
        runner.Step(2);
        const float base = canvas->size().y / (NotificationRewardPopup::kUnit * 10.0f);
        EXPECT_NEAR(popup->transform().localScale().x, base * c.portrait, 1e-5f);
        EXPECT_NEAR(popup->transform().localScale().y, base * c.portrait, 1e-5f);
        EXPECT_EQ(popup->lastScreenSize,
                  (engine::Vector2{static_cast<float>(c.width), static_cast<float>(c.height)}));
    }
}

}  // namespace

/*
 * Checks how mission rewards are paid and how the popup presents them. Payment is tried first
 * through Grant() alone, then through the popup, which pays and saves as it opens, so that the
 * later tap only closes it. The opening runs from Prepare() and SetActive() through the present
 * and the rewards flying out to the claim button, and taps count only from there on. The last test
 * uses a whole level scene, where the rewards fly to the counters on the way out.
 */
#include "meta/missions/MissionRewardsPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PersistenceObject.h"
#include "app/sync/DatabaseManager.h"
#include "engine/io/FileWorker.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "meta/missions/MissionReward.h"
#include "meta/missions/MissionsLook.h"
#include "tests/meta/missions/MissionsFixture.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

namespace ui = engine::ui;
using engine::DateTime;
using engine::TimeSpan;
using missions_testing::kNow;
using T = MISSION_REWARD_TYPE;
using Rewards = std::vector<MissionRewardsPopup::Reward>;

class MissionRewardsPopupTest : public missions_testing::MissionsTest {
protected:
    MissionRewardsPopupTest() {
        popup = MissionsLook::BuildRewardsPopup(engine(), Screen());
        runner.Step();
    }

    // Prepare() comes first, so that the present and its rewards are already set when switching
    // the object on starts the opening.
    void Open(int present, const Rewards& rewards) {
        popup->Prepare(present, rewards);
        popup->gameObject().SetActive(true);
    }
    bool Shown() const { return popup->gameObject().activeSelf(); }
    // The claim button marks the end of the opening, so tests wait for it before they tap or
    // measure.
    bool ClaimShown() const { return popup->claimButton->activeSelf(); }

    MissionRewardsPopup* popup = nullptr;
};

// What each kind pays, and where the sync queue hears of it; unlimited lives run on from the
// end of a period that still runs, or from now.
TEST_F(MissionRewardsPopupTest, EachRewardKindIsPaidIntoTheProfileAndReportedToTheSyncQueue) {
    PersistenceObject& app =
        *PersistenceObject::CreateObject(engine(), {})->GetComponent<PersistenceObject>();
    // The application object starts in this frame and replaces the profile, so whatever a case
    // needs in the profile is set after it.
    runner.Step();
    // The application object read the profile from its file as it started.
    profile().onlineProfile = true;
    // `before` sets the starting values, then the rewards are granted, and `check` sees the
    // profile, the application object and the sync queue as they stand afterwards.
    struct Case {
        const char* name;
        Rewards rewards;
        std::function<void(Profile&, PersistenceObject&)> before;
        std::function<void(const Profile&, const PersistenceObject&, const TransactionsQueue&)>
            check;
    };
    // Mana moves lastMana only when a level with new stars is noted: 180 + 50 gives 230 with level
    // 18, while -1 leaves it alone. Thirty minutes on top of a period with 20 left end 50 minutes
    // from now; 90 after a period that ended an hour ago count from now, not from that end. Either
    // way the lives are filled to 5.
    const Case cases[] = {
        {"each powerup into its count",
         {{T::PWP_HAMMER, 1},
          {T::PWP_SHUFFLER, 2},
          {T::PWP_INFUSE, 3},
          {T::PWP_CLONNER, 4},
          {T::PWP_RAINBOW, 5}},
         [](Profile& p, PersistenceObject&) {
             p.powerups = {10, 10, 10, 10, 10};
         },
         [](const Profile& p, const PersistenceObject&, const TransactionsQueue& q) {
             EXPECT_EQ(p.powerups, (std::array<int32_t, 5>{11, 12, 13, 14, 15}));
             EXPECT_EQ((std::array<int32_t, 5>{q.powerup1, q.powerup2, q.powerup3, q.powerup4,
                                               q.powerup5}),
                       (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
         }},
        {"coins",
         {{T::COINS, 250}},
         [](Profile& p, PersistenceObject&) { p.coins = 1000; },
         [](const Profile& p, const PersistenceObject&, const TransactionsQueue& q) {
             EXPECT_EQ(p.coins, 1250);
             EXPECT_EQ(q.coins, 250);
         }},
        {"mana after a win with new stars: the map's counter starts from it too",
         {{T::MANA, 50}},
         [](Profile& p, PersistenceObject& a) {
             p.mana = 200;
             a.lastPassedLevelWithNewStars = 18;
             a.lastMana = 180;
         },
         [](const Profile& p, const PersistenceObject& a, const TransactionsQueue& q) {
             EXPECT_EQ(p.mana, 250);
             EXPECT_EQ(a.lastMana, 230);
             EXPECT_EQ(q.mana, 50);
         }},
        {"mana without new stars",
         {{T::MANA, 50}},
         [](Profile& p, PersistenceObject& a) {
             p.mana = 200;
             a.lastPassedLevelWithNewStars = -1;
             a.lastMana = -1;
         },
         [](const Profile& p, const PersistenceObject& a, const TransactionsQueue&) {
             EXPECT_EQ(p.mana, 250);
             EXPECT_EQ(a.lastMana, -1);
         }},
        {"unlimited lives while an earlier period runs",
         {{T::UNLIMITED_LIVES, 30}},
         [](Profile& p, PersistenceObject&) {
             p.unlimitedLivesTimestamp = kNow + TimeSpan::FromMinutes(20);
             p.lives = 2;
         },
         [](const Profile& p, const PersistenceObject&, const TransactionsQueue& q) {
             EXPECT_EQ(p.unlimitedLivesTimestamp, kNow + TimeSpan::FromMinutes(50));
             EXPECT_EQ(p.lives, 5);
             EXPECT_FALSE(q.IsAnyFieldsToSend()) << "nothing queued for lives";
         }},
        {"unlimited lives after the earlier period ended",
         {{T::UNLIMITED_LIVES, 90}},
         [](Profile& p, PersistenceObject&) {
             p.unlimitedLivesTimestamp = kNow - TimeSpan::FromHours(1);
             p.lives = 0;
         },
         [](const Profile& p, const PersistenceObject&, const TransactionsQueue&) {
             EXPECT_EQ(p.unlimitedLivesTimestamp, kNow + TimeSpan::FromMinutes(90));
             EXPECT_EQ(p.lives, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue adds up what it is told, so it is emptied before each case; the amounts
        // checked are then those of one grant. The profile is not reset, which is why each case
        // sets the fields it checks.
        testing_support::ResetSyncManager();
        c.before(profile(), app);
        // Grant() needs no popup object, so the payment is checked apart from any animation.
        MissionRewardsPopup::Grant(c.rewards);
        c.check(profile(), app, DatabaseManager::instance().transactions);
    }
}

// A game closed while the popup waits for its tap has lost nothing: the threshold was paid and
// saved as the popup opened, and the tap pays nothing more.
TEST_F(MissionRewardsPopupTest, TheRewardsArePaidAndSavedAsThePopupOpensAndATapPaysNothingMore) {
    // 700 and the 250 of the reward make the 950 looked for below, once from the file and once
    // after the tap.
    profile().coins = 700;
    Open(1, {{T::COINS, 250}, {T::PWP_HAMMER, 1}});
    runner.Step();
    // Saving goes on in the background, so the test waits until the file is on disk. Clearing the
    // profile in memory then makes sure that the 950 can only have come from that file.
    ASSERT_TRUE(engine::FileWorker::Default().WaitDurable().ok());
    ProfileManager::instance().ClearProfile();
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(profile().coins, 950) << "saved";

    ASSERT_TRUE(runner.RunUntil([&] { return ClaimShown(); }, 300));
    runner.TapAt({0.0f, 0.0f});
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(); }, 300));
    // A second payment at the tap would make this 1200.
    EXPECT_EQ(profile().coins, 950);
    // The blocker has to go with the popup, or it would go on catching the touches meant for what
    // lies beneath.
    EXPECT_FALSE(popup->raycastBlocker->activeSelf());
}

TEST_F(MissionRewardsPopupTest,
       TapsWhileThePresentOpensDoNothingTheFirstAfterTheClaimButtonCloses) {
    Open(0, MissionsManager::GetActualMissionRewards()[0]);
    runner.Step();
    EXPECT_TRUE(popup->raycastBlocker->activeSelf());
    EXPECT_TRUE(popup->presents[0]->activeSelf());
    EXPECT_FALSE(popup->presents[1]->activeSelf() || popup->presents[2]->activeSelf());
    // Four taps, twenty frames apart, fall into different stages of the opening. Checking
    // `animate` as well proves that each tap really came while it still ran.
    for (int tap = 0; tap < 4; ++tap) {
        runner.Step(20);
        runner.TapAt({1.0f, 1.0f});
        EXPECT_TRUE(popup->animate);
        EXPECT_FALSE(popup->closeing) << "tap " << tap;
    }
    ASSERT_TRUE(runner.RunUntil([&] { return ClaimShown(); }, 300));
    EXPECT_FALSE(popup->animate);
    // The claim button may come only after the last reward has finished its own show clip.
    for (const auto& item : popup->rewardsObjRefs) {
        EXPECT_FALSE(item->IsShowAnimationPlaying());
    }
    // The same point that did nothing during the opening now closes the popup, so it is the stage
    // and not the place that decides.
    runner.TapAt({1.0f, 1.0f});
    EXPECT_TRUE(popup->closeing);
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(); }, 300));
}

// A row of five rewards stands 1.8 apart at scale 1.2, one of six 1.6 apart at 1.05; either is
// centred under the present at y -1.
TEST_F(MissionRewardsPopupTest, TheRewardsFlyOutIntoARowCentredUnderThePresent) {
    struct Case {
        size_t count;
        float space;
        float scale;
    };
    // Both counts run on one popup, so the second opening also shows that the first one's items
    // were cleared: six are expected, not eleven.
    for (const Case c : {Case{5, 1.8f, 1.2f}, Case{6, 1.6f, 1.05f}}) {
        SCOPED_TRACE(c.count);
        const Rewards rewards(c.count, {T::COINS, 10});
        Open(2, rewards);
        EXPECT_FLOAT_EQ(popup->space, c.space);
        EXPECT_FLOAT_EQ(popup->rewardScale, c.scale);
        ASSERT_TRUE(runner.RunUntil([&] { return ClaimShown(); }, 300));
        ASSERT_EQ(popup->rewardsObjRefs.size(), c.count);
        float sum = 0.0f;
        for (size_t i = 0; i < c.count; ++i) {
            const MissionReward& item = *popup->rewardsObjRefs[i];
            const engine::Vector3 at = item.LocalPosition();
            // Five rewards run from -2 * 1.8 = -3.6 to 3.6 with the middle one at 0; six run from
            // -2.5 * 1.6 = -4 to 4 with none in the middle.
            const float expected =
                c.space * (static_cast<float>(i) - 0.5f * static_cast<float>(c.count - 1));
            EXPECT_NEAR(at.x, expected, 1e-4f) << i;
            EXPECT_NEAR(at.y, -1.0f, 1e-4f) << i;
            // The item itself ends at scale 1 and its container carries the row's scale, so the
            // two do not multiply into a wrong size.
            EXPECT_FLOAT_EQ(item.transform().localScale().x, 1.0f);
            EXPECT_FLOAT_EQ(item.container->transform().localScale().x, c.scale);
            sum += at.x;
        }
        EXPECT_NEAR(sum, 0.0f, 1e-4f);
        runner.TapAt({0.0f, 0.0f});
        ASSERT_TRUE(runner.RunUntil([&] { return !Shown(); }, 300));
    }
}

TEST_F(MissionRewardsPopupTest, APopupWithNoRewardsShowsThePresentAndClosesAtATap) {
    profile().coins = 321;
    // An empty list must still reach the claim button, though there is no reward whose flight
    // could end the opening.
    Open(0, {});
    ASSERT_TRUE(runner.RunUntil([&] { return ClaimShown(); }, 300));
    EXPECT_TRUE(popup->presentContainer->activeSelf());
    runner.TapAt({0.0f, 0.0f});
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(); }, 300));
    // The same round trip through the file as above; here it shows that the save does not hang on
    // there being something to pay.
    ASSERT_TRUE(engine::FileWorker::Default().WaitDurable().ok());
    ProfileManager::instance().ClearProfile();
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(profile().coins, 321) << "saved all the same";
}

// In the level scene the rewards fly to the coins counter, and unlimited lives to the lives
// counter, and burst there.
TEST(MissionRewardsPopupLevelTest, TheRewardsReachTheLevelsCountersAndBurstThere) {
    // A plain TEST, as the harness brings its own engine and scene in place of the missions
    // fixture's.
    testing_support::LevelSceneHarness h;
    h.Start("objective: 1 10\n1 2 3\n2 3 1\n3 1 2\n");
    GameController& game = h.game();
    ASSERT_NE(game.missionRewardsPopup.get(), nullptr);
    auto* popup = game.missionRewardsPopup->GetComponent<MissionRewardsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    // The two kinds fly to different counters, so the bursts show that each reward picks its own
    // target.
    popup->Prepare(0, {{T::COINS, 100}, {T::UNLIMITED_LIVES, 30}});
    popup->gameObject().SetActive(true);
    ASSERT_TRUE(h.runner().RunUntil([&] { return popup->claimButton->activeSelf(); }, 300));
    h.runner().TapAt({0.0f, 0.0f});
    ASSERT_TRUE(h.runner().RunUntil([&] { return !popup->gameObject().activeSelf(); }, 300));
    h.runner().Step();

    // The counters' positions are in world space and the bursts are read in screen space, so the
    // former go through the camera; one pixel of difference is allowed.
    const engine::Camera& camera = h.engine().camera();
    std::vector<engine::Vector2> bursts;
    // The bursts hang beside the popup and not under it, so they stay active after it has switched
    // itself off. They are gathered in child order, which the checks below take as the order of
    // landing.
    for (const engine::Transform* child : popup->transform().parent()->children()) {
        if (child->gameObject().name() == "RewardArrival") {
            bursts.push_back(child->gameObject().GetComponent<ui::RectTransform>()->screenCenter());
        }
    }
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(bursts.size(), 2u);
    // The last reward leaves first and lands first.
    const engine::Vector3 lives = camera.WorldToScreenPoint(game.GetLivesIconPosition());
    const engine::Vector3 coins = camera.WorldToScreenPoint(game.GetCoinsIconPosition());
    EXPECT_NEAR(bursts[0].x, lives.x, 1.0f);
    EXPECT_NEAR(bursts[0].y, lives.y, 1.0f);
    EXPECT_NEAR(bursts[1].x, coins.x, 1.0f);
    EXPECT_NEAR(bursts[1].y, coins.y, 1.0f);
    // Each burst goes after a second.
    h.runner().Step(61);
    for (const engine::Transform* child : popup->transform().parent()->children()) {
        EXPECT_NE(child->gameObject().name(), "RewardArrival");
    }
}

}  // namespace

/*
 * Checks what the AnalyticsManager hooks send to the analytics services, as text lines in call
 * order. A table pairs hooks with the lines they should produce, and the fixture's Sent runs a
 * hook against cleared fakes with the mobile analytics ready or not. The expected lines for the
 * second state are not written out but derived by WithoutMobile. A separate test covers the play
 * time reported after certain levels, which depends on the wall clock and on the first-run date in
 * the profile.
 */
#include "app/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/FirebaseManager.h"
#include "app/ProfileManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/support/ServiceFakes.h"

namespace {

using Lines = std::vector<std::string>;

class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() {
        runner.SetWallClock(now);
        // The profile is a singleton shared with other tests in the process, so it is emptied both
        // before and after a test.
        ProfileManager::instance().ClearProfile();
    }
    ~AnalyticsManagerTest() override {
        // The readiness set by Sent would otherwise carry over to the next test.
        FirebaseManager::instance().SetForTests(false, false);
        ProfileManager::instance().ClearProfile();
    }

    // What one hook sends, across the three services in call order, with the backend's
    // mobile analytics ready or not.
    Lines Sent(const std::function<void()>& hook, bool mobileReady) {
        // Readiness is set before the hook runs, and the fakes are cleared so that lines of an
        // earlier hook do not count. The hook runs before Sent returns, so it may capture the
        // caller's locals by reference.
        FirebaseManager::instance().SetForTests(mobileReady, false);
        fakes.analytics->Clear();
        hook();
        return fakes.analytics->Lines();
    }
    // Without the backend client only the other services hear of it.
    static Lines WithoutMobile(const Lines& lines) {
        // Keeps the order of the remaining lines. The three lines of a first monster kill, for
        // example, shrink to the one from the event analytics.
        Lines kept;
        for (const std::string& line : lines) {
            if (!line.starts_with("mobileAnalytics.")) {
                kept.push_back(line);
            }
        }
        return kept;
    }

    // A fixed date makes time differences exact. It is declared ahead of the runner and is ready
    // when the constructor body passes it on.
    const engine::DateTime now{2024, 6, 1, 12, 0, 0};
    // Members are destroyed in reverse order, so the runner goes first and the fakes are still
    // there while it shuts down.
    testing_support::ServiceFakes fakes;
    engine::HeadlessRunner runner;
};

// One hook call, or a few in a row, with the complete list of lines expected. A line too many
// fails as surely as a missing one.
struct Row {
    const char* name;
    std::function<void()> hook;
    Lines sent;  // with the mobile analytics ready
};

TEST_F(AnalyticsManagerTest, EachHookSendsItsCallsEventAnalyticsFirstAndMobileOnlyWhenReady) {
    using AM = AnalyticsManager;
    // A piece of JSON shared by the rows about gold. It has no closing brace, so a row that uses
    // it adds "}" itself.
    const std::string gold = R"("virtual_currency_name":"Gold")";
    // Several rewards of 25 gold send the same pair of lines, whatever their source; only the
    // first monster kill adds a line of its own.
    const std::string earned25 =
        R"(eventAnalytics.currencyAccrual {"amount":25,"currency":"Gold","type":"Earned"})";
    const std::string mobileEarned25 =
        R"(mobileAnalytics.logEvent earn_virtual_currency {"value":25,)" + gold + "}";
    // In the level 20 rows the arguments 5000, 95, 3, 2, 1 and 20 come back as points, duration,
    // stars, powerups, bought moves and moves. On a first pass the last two, 21 and 350, become
    // the new level and its gold; a repeated pass sends only the progression line. The third
    // argument differs between the two rows (3 and 5) and shows up in neither. The milestone line
    // comes with level 20 but not with level 30. For ad revenue, 1.2345 becomes 123.45 hundredths
    // and is cut to 123.
    const Row rows[] = {
        {"first run",
         [] { AM::LogFirstRun(); },
         {"eventAnalytics.customEvent FirstRun",
          R"(eventAnalytics.levelUp {"level":1,"resources":{"Gold":100}})",
          R"(mobileAnalytics.logEvent level_up {"level":1})"}},
        {"free gold at start",
         [] { AM::LogFreeGoldAtStart(); },
         {R"(eventAnalytics.currencyAccrual {"amount":100,"currency":"Gold","type":"Earned"})",
          R"(mobileAnalytics.logEvent earn_virtual_currency {"value":100,)" + gold + "}"}},
        {"max level raised by a merge",
         [] { AM::UpdateMaxLevel(42, 1234); },
         {R"(eventAnalytics.levelUp {"level":42,"resources":{"Gold":1234}})",
          R"(mobileAnalytics.logEvent level_up {"level":42})"}},
        {"level started",
         [] { AM::LogLevelStarted(20); },
         {"eventAnalytics.progressionStart Level_20"}},
        {"first pass of level 20",
         [] { AM::LogLevelCompleted(20, true, 3, 4000, 5000, 7, 95, 3, 2, 1, 20, 21, 350); },
         {R"(eventAnalytics.progressionEnd Level_20 {"duration":95,"earned":{"Points":5000,"Stars":3},)"
          R"("spent":{"Bought5Moves":1,"Moves":20,"Powerups":2},"success":true})",
          R"(eventAnalytics.levelUp {"level":21,"resources":{"Gold":350}})",
          R"(mobileAnalytics.logEvent level_up {"level":21})",
          "mobileAnalytics.logEvent custom_level20_passed"}},
        {"repeated pass of level 20",
         [] { AM::LogLevelCompleted(20, false, 5, 4000, 5000, 7, 95, 3, 2, 1, 20, 21, 350); },
         {R"(eventAnalytics.progressionEnd Level_20 {"duration":95,"earned":{"Points":5000,"Stars":3},)"
          R"("spent":{"Bought5Moves":1,"Moves":20,"Powerups":2},"success":true})"}},
        {"first pass of level 30: no milestone",
         [] { AM::LogLevelCompleted(30, true, 1, 0, 900, 0, 40, 1, 0, 0, 18, 31, 10); },
         {R"(eventAnalytics.progressionEnd Level_30 {"duration":40,"earned":{"Points":900,"Stars":1},)"
          R"("spent":{"Bought5Moves":0,"Moves":18,"Powerups":0},"success":true})",
          R"(eventAnalytics.levelUp {"level":31,"resources":{"Gold":10}})",
          R"(mobileAnalytics.logEvent level_up {"level":31})"}},
        {"level failed",
         [] { AM::LogLevelFailed(7, 1200, 60, 1, 5, 0, 0, 1, 0, 25); },
         {R"(eventAnalytics.progressionEnd Level_7 {"duration":60,"earned":{"Points":1200},)"
          R"("spent":{"Bought5Moves":0,"Moves":25,"Powerups":1},"success":false})"}},
        {"5 lives bought",
         [] { AM::LogBought5Lives(12, "Map"); },
         {R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Gold","itemId":"5Lives","itemType":"Continuity_5Lives","price":90})",
          R"(mobileAnalytics.logEvent spend_virtual_currency {"item_name":"5Lives","value":90,)" +
              gold + "}"}},
        {"5 moves bought",
         [] { AM::LogBought5Moves(12, true); },
         {R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Gold","itemId":"5Moves","itemType":"Continuity_5Moves","price":90})",
          R"(mobileAnalytics.logEvent spend_virtual_currency {"item_name":"5Moves","value":90,)" +
              gold + "}",
          "mobileAnalytics.logEvent custom_5moves_purchased"}},
        {"free 5 moves",
         [] { AM::LogGetFree5Moves(3); },
         {"eventAnalytics.customEvent GetFree5Moves"}},
        {"mana bought",
         [] { AM::LogBoughtMana(500, 225); },
         {R"(eventAnalytics.virtualPurchase {"amount":500,"currency":"Gold","itemId":"Mana","itemType":"Mana","price":225})",
          R"(mobileAnalytics.logEvent spend_virtual_currency {"item_name":"Mana","value":225,)" +
              gold + "}"}},
        {"powerup bought",
         [] { AM::LogBoughtPowerup(9, "Hammer", 3, 180); },
         {R"(eventAnalytics.virtualPurchase {"amount":3,"currency":"Gold","itemId":"Powerup_Hammer","itemType":"Powerup","price":180})",
          R"(mobileAnalytics.logEvent spend_virtual_currency {"item_name":"Powerup_Hammer","value":180,)" +
              gold + "}",
          "mobileAnalytics.logEvent custom_powerup_purchased"}},
        {"powerup used",
         [] { AM::LogPowerupUse(9, "Hammer", 1); },
         {"eventAnalytics.customEvent PowerupUse_Hammer"}},
        {"booster used",
         [] { AM::LogBoosterUse(9, "Bomb", 2); },
         {"eventAnalytics.customEvent BoosterUse_Bomb"}},
        {"store purchase granted",
         [] { AM::LogIAPProductPurchased(9, 1000, "gold_2", "Map", "T-1"); },
         {R"(eventAnalytics.currencyAccrual {"amount":1000,"currency":"Gold","type":"Purchased"})",
          R"(mobileAnalytics.logEvent earn_virtual_currency {"value":1000,)" + gold + "}"}},
        {"real payment",
         [] { AM::LogPayment("gold_2", 1, 4.5, "EUR", "T-1", 9, 1000, "Map"); },
         {R"(eventAnalytics.realPayment {"currencyCode":"EUR","price":4.5,"productName":"gold_2","transactionId":"T-1"})"}},
        {"first monster killed",
         [] { AM::LogMonsterKillReward(1, 25); },
         {earned25, mobileEarned25, "mobileAnalytics.logEvent custom_first_monster_killed"}},
        {"second monster killed",
         [] { AM::LogMonsterKillReward(2, 25); },
         {earned25, mobileEarned25}},
        {"coin chip", [] { AM::LogClaimCoinReward(25); }, {earned25, mobileEarned25}},
        {"daily reward", [] { AM::LogClaimDaylyRewardGold(25); }, {earned25, mobileEarned25}},
        {"chest", [] { AM::LogClaimChestGold(25); }, {earned25, mobileEarned25}},
        {"push reward", [] { AM::LogClaimNotificationRewardGold(25); }, {earned25, mobileEarned25}},
        {"social-post reward",
         [] { AM::LogClaimWebhookRewardGold(25); },
         {earned25, mobileEarned25}},
        {"mission reward", [] { AM::LogClaimMissionRewardGold(25); }, {earned25, mobileEarned25}},
        {"rewarded video watched",
         [] { AM::LogRewardedVideoWatched("Photo"); },
         {R"(eventAnalytics.customEvent RewardedVideoWatched {"PlacementId":"Photo"})",
          "mobileAnalytics.logEvent custom_rewarded_video_watched"}},
        {"ad revenue in hundredths, truncated",
         [] { AM::LogAdECPM(1.2345, "ExtraLife_Map", "RewardedVideo"); },
         {R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Ads","itemId":"ExtraLife_Map","itemType":"RewardedVideo","price":123})"}},
        {"ad revenue that is no number or too large for an int",
         [] {
             // Converting a NaN to int is undefined in C++, so the hook has to catch it before the
             // cast; the price sent is 0.
             AM::LogAdECPM(std::nan(""), "InterstitialBeforeLevel", "Interstitial");
             // In hundredths this is 1e14, far beyond an int, and the price stops at the largest
             // one, 2147483647.
             AM::LogAdECPM(1e12, "InterstitialBeforeLevel", "Interstitial");
         },
         {R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Ads","itemId":"InterstitialBeforeLevel","itemType":"Interstitial","price":0})",
          R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Ads","itemId":"InterstitialBeforeLevel","itemType":"Interstitial","price":2147483647})"}},
        {"login",
         [] { AM::LoginSuccess("u-42"); },
         {R"(eventAnalytics.socialNetworkConnect {"network":"Facebook"})",
          "eventAnalytics.customEvent FacebookLoginSuccess",
          R"(eventAnalytics.customEvent LoginWithId {"id":"u-42"})",
          "mobileAnalytics.logEvent login"}},
        {"special offer",
         [] {
             // Both calls belong to one row, so the row also fixes their order. The offer number
             // is sent as a JSON number, not as text.
             AM::LogSpecialOfferPopupShow(7);
             AM::LogSpecialOfferPopupBuyTapped(7);
         },
         {R"(eventAnalytics.customEvent SpecialOfferPopupShow {"offerID":7})",
          R"(eventAnalytics.customEvent SpecialOfferPopupBuyTapped {"offerID":7})"}},
        {"missions",
         [] {
             AM::LogMissionStarted(4);
             // The second argument becomes part of the event name: mission 4 with threshold 2
             // gives MissionThresholdAchieved2, and only the mission number goes into the
             // parameters.
             AM::LogMissionThresholdAchieved(4, 2);
             // The argument arrives as "days", not as a mission number.
             AM::LogAllMissionsFinished(30);
         },
         {R"(eventAnalytics.customEvent MissionStarted {"missionId":4})",
          R"(eventAnalytics.customEvent MissionThresholdAchieved2 {"missionId":4})",
          R"(eventAnalytics.customEvent AllMissionsFinished {"days":30})"}},
        {"plain custom events",
         [] {
             // These hooks take no arguments and reach the event analytics alone, so their
             // expected lines are the same with the mobile analytics ready or not.
             AM::LogClaimWebhookReward();
             AM::LogFecebookPresentShownOnMap();
             AM::LogFecebookPresentPopupShowMeTapped();
             // The event name does not always follow the name of the hook: this one sends
             // TitleScreenShow, the map and gallery hooks send MapShow and GalleryShow, and the
             // invite hook sends InviteTapped. Renaming a hook must leave the sent name as it is.
             AM::LogTitleScreenSceneLoaded();
             AM::LogMapSceneLoaded();
             AM::LogInviteFriendsTapped();
             AM::LogSkipFinisherTapped();
             AM::LogDatabaseSessionLock();
             AM::LogGallerySceneLoaded();
             AM::LogGalleryBackToMapTapped();
             AM::LogIntroStart();
             AM::LogIntroEnd();
             AM::LogIntroSkip();
         },
         {"eventAnalytics.customEvent ClaimWebhookReward",
          "eventAnalytics.customEvent FecebookPresentShownOnMap",
          "eventAnalytics.customEvent FecebookPresentPopupShowMeTapped",
          "eventAnalytics.customEvent TitleScreenShow", "eventAnalytics.customEvent MapShow",
          "eventAnalytics.customEvent InviteTapped",
          "eventAnalytics.customEvent SkipFinisherTapped",
          "eventAnalytics.customEvent DatabaseSessionLock",
          "eventAnalytics.customEvent GalleryShow",
          "eventAnalytics.customEvent GalleryBackToMapTapped",
          "eventAnalytics.customEvent IntroStart", "eventAnalytics.customEvent IntroEnd",
          "eventAnalytics.customEvent IntroSkip"}},
    };
    // Each row runs twice, so a hook has to send the same lines when it is called again. The
    // second run shows that a mobile service that is not ready costs the other services nothing.
    for (const Row& row : rows) {
        EXPECT_EQ(Sent(row.hook, true), row.sent) << row.name;
        EXPECT_EQ(Sent(row.hook, false), WithoutMobile(row.sent)) << row.name << ", not ready";
    }
}

TEST_F(AnalyticsManagerTest, TheHoursToAFirstPassOfEveryTenthLevelGoToTheEngineAnalytics) {
    // The first run lies at 10:30 and the clock stands at 12:00, which gives the 1.5 hours
    // expected below. No frame is stepped in this test.
    ProfileManager::instance().profile.firstRunEverTimestamp = now.AddHours(-1.5);
    struct Case {
        int level;
        bool firstPass;
        Lines sent;
    };
    // The three cases change one condition at a time: level 20 on a first pass sends the hours,
    // the same level again sends nothing, and neither does a first pass of level 25, which is not
    // a multiple of ten. The level number is part of the event name.
    const Case cases[] = {
        {20, true, {R"(engineAnalytics.customEvent v1_level_finish_time_20 {"hours":1.5})"}},
        {20, false, {}},
        {25, true, {}},
    };
    // The mobile analytics is ready throughout, so a stray line to it would show up and fail the
    // comparison.
    for (const Case& c : cases) {
        EXPECT_EQ(
            Sent([&c] { AnalyticsManager::LogLevelCompletedAfterHours(c.level, c.firstPass); },
                 true),
            c.sent)
            << c.level << (c.firstPass ? " first pass" : " again");
    }
    // A first run never recorded still holds the minimum date: no event.
    ProfileManager::instance().profile.firstRunEverTimestamp = engine::DateTime::MinValue();
    // Level 30 on a first pass would send an event with a real date, so the empty result can only
    // come from the minimum date.
    EXPECT_TRUE(
        Sent([] { AnalyticsManager::LogLevelCompletedAfterHours(30, true); }, true).empty());
}

}  // namespace

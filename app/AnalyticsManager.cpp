/*
 * Translates each game event into immediate service calls: a hook builds an event name, a
 * purchase, an accrual or a level result from its arguments and sends it through the helpers in
 * the unnamed namespace. Hooks that also feed the mobile analytics read MobileReady() first, then
 * call the event analytics, and send the mobile events last, only if that first reading was true.
 * LogLevelCompletedAfterHours stands apart: it reads the player profile and the clock, and reports
 * to the engine's own analytics.
 */
#include "app/AnalyticsManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "app/FirebaseManager.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"
#include "services/ServiceHub.h"

namespace {

using services::ServiceHub;
using services::analytics::AccrualType;
using services::analytics::EventAnalytics;
using services::analytics::MobileAnalytics;
using services::analytics::MobileParameters;
using services::analytics::ProgressionEnd;

// The game's currency in every currency event, and the one ad revenue is booked in.
const std::string kGold = "Gold";
// Kept apart from kGold because ad revenue goes through the same VirtualPurchase call as coin
// spending and would otherwise be counted as coins spent.
const std::string kAds = "Ads";
// The coins a new player starts with.
constexpr int kStartingGold = 100;
// First passes of these levels are milestones of their own for the mobile analytics.
constexpr int kMilestoneLevels[] = {10, 20, 60};
// A first-run time further back than this was never recorded (it holds the minimum date).
constexpr double kFirstRunNeverRecordedDays = 36500.0;

// Asks the hub on each call, so no hook holds on to a service reference.
EventAnalytics& Events() {
    return ServiceHub::EventAnalytics();
}

// Read once per hook: the backend client may become ready on another thread meanwhile.
bool MobileReady() {
    return FirebaseManager::instance().Ready();
}

// Sends without checking readiness itself: every caller must already hold a true result of
// MobileReady().
void Mobile(std::string_view name, const MobileParameters& parameters = {}) {
    ServiceHub::MobileAnalytics().LogEvent(std::string(name), parameters);
}

void MobileLevelUp(int level) {
    Mobile(MobileAnalytics::kEventLevelUp,
           {{std::string(MobileAnalytics::kParameterLevel), int64_t{level}}});
}

// `value` is the price as given to BoughtWithGold, not multiplied by the amount bought.
void MobileSpendGold(int value, const std::string& item) {
    Mobile(MobileAnalytics::kEventSpendVirtualCurrency,
           {{std::string(MobileAnalytics::kParameterValue), int64_t{value}},
            {std::string(MobileAnalytics::kParameterVirtualCurrencyName), kGold},
            {std::string(MobileAnalytics::kParameterItemName), item}});
}

// Gifts and coins bought for real money both end here, so the mobile analytics cannot tell them
// apart; only the AccrualType sent to the event analytics does.
void MobileEarnGold(int value) {
    Mobile(MobileAnalytics::kEventEarnVirtualCurrency,
           {{std::string(MobileAnalytics::kParameterValue), int64_t{value}},
            {std::string(MobileAnalytics::kParameterVirtualCurrencyName), kGold}});
}

// Shared by the started, completed and failed hooks, so that an end carries the same id as its
// start: level 12 is "Level_12" in all three.
std::string ProgressionId(int levelId) {
    return "Level_" + std::to_string(levelId);
}

void CustomEvent(const std::string& name) {
    Events().CustomEvent(name, {});
}

// Coins the game gave the player: the accrual, and the mobile event while it can be sent.
void EarnedGold(int goldCount) {
    // Sampled before the accrual: a client that becomes ready during that call still counts as not
    // ready for this hook.
    const bool mobileReady = MobileReady();
    Events().CurrencyAccrual(goldCount, kGold, AccrualType::Earned);
    if (mobileReady) {
        MobileEarnGold(goldCount);
    }
}

// `amount` counts the items and `price` is in coins. The event analytics get all of it, the mobile
// analytics only the price and the item.
void BoughtWithGold(const std::string& item, const std::string& type, int amount, int price,
                    std::string_view mobileFollowUp = {}) {
    const bool mobileReady = MobileReady();
    Events().VirtualPurchase(item, type, amount, price, kGold);
    if (mobileReady) {
        MobileSpendGold(price, item);
        // An empty name means no second event, as for lives and mana.
        if (!mobileFollowUp.empty()) {
            Mobile(mobileFollowUp);
        }
    }
}

// Fills what a passed and a failed level have in common. `earned` is left to the caller, because
// only a completed level reports stars.
ProgressionEnd LevelEnd(bool success, int time, int movesSpent, int powerupUsed, int bought5Moves) {
    ProgressionEnd end;
    end.success = success;
    end.duration = time;
    end.spent = {{"Moves", movesSpent}, {"Powerups", powerupUsed}, {"Bought5Moves", bought5Moves}};
    return end;
}

// An eCPM in hundredths, truncated toward zero; what no int can hold is held at its limit
// (and a value that is no number at all books nothing).
int32_t HundredthsOf(double ecpm) {
    // Truncated before the range checks, so they compare whole numbers: 1.239 gives 123.9 and then
    // 123, and -0.019 gives -1.9 and then -1.
    const double hundredths = std::trunc(ecpm * 100.0);
    // Has to come before the limits: every ordered comparison with NaN is false, so it would slip
    // through to the cast, which is undefined for it.
    if (std::isnan(hundredths)) {
        return 0;
    }
    // Casting a double outside the int32_t range is undefined, so it is clamped first. An eCPM of
    // 25000000 would be 2500000000 hundredths and is held at 2147483647; infinity ends there too.
    if (hundredths >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (hundredths <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(hundredths);
}

// Uses the engine's clock while an engine runs and the system clock otherwise, so a hook can take
// the time even without an engine.
engine::DateTime Now() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->wallClock().Now() : engine::WallClock::SystemNow();
}

}  // namespace

// --- Start of the game and levels ---------------------------------------------------------

void AnalyticsManager::LogFirstRun() {
    const bool mobileReady = MobileReady();
    CustomEvent("FirstRun");
    // Level 1 goes out with the starting balance of 100 coins. The accrual of those same coins is
    // a separate report, LogFreeGoldAtStart.
    Events().LevelUp(1, {{kGold, kStartingGold}});
    if (mobileReady) {
        MobileLevelUp(1);
    }
}

void AnalyticsManager::UpdateMaxLevel(int maxLevel, int actualGold) {
    const bool mobileReady = MobileReady();
    Events().LevelUp(maxLevel, {{kGold, actualGold}});
    if (mobileReady) {
        MobileLevelUp(maxLevel);
    }
}

// The end of this progression comes from LogLevelCompleted or LogLevelFailed, which must be given
// the same levelId.
void AnalyticsManager::LogLevelStarted(int levelId) {
    Events().StartProgressionEvent(ProgressionId(levelId));
}

void AnalyticsManager::LogLevelCompleted(int levelId, bool firstPass, int /*attempts*/,
                                         int /*pointsBeforeFinisher*/, int points,
                                         int /*movesLeft*/, int time, int stars, int powerupUsed,
                                         int bought5Moves, int movesSpent, int maxLevel,
                                         int actualGold) {
    const bool mobileReady = MobileReady();
    ProgressionEnd end = LevelEnd(true, time, movesSpent, powerupUsed, bought5Moves);
    end.earned = {{"Stars", stars}, {"Points", points}};
    Events().EndProgressionEvent(ProgressionId(levelId), end);
    // A replay ends its progression like any other pass but must not report a level-up or a
    // milestone again.
    if (!firstPass) {
        return;
    }
    // The level-up carries the highest level reached, while the milestones below go by the level
    // just passed.
    Events().LevelUp(maxLevel, {{kGold, actualGold}});
    if (mobileReady) {
        MobileLevelUp(maxLevel);
        // A first pass of level 20 sends "custom_level20_passed"; level 21 matches nothing and
        // sends no milestone.
        for (const int milestone : kMilestoneLevels) {
            if (levelId == milestone) {
                Mobile("custom_level" + std::to_string(levelId) + "_passed");
            }
        }
    }
}

void AnalyticsManager::LogLevelCompletedAfterHours(int level, bool firstPass) {
    // Only first passes of every tenth level are timed: 30 goes on, 31 stops here.
    if (level % 10 != 0 || !firstPass) {
        return;
    }
    const engine::TimeSpan sinceFirstRun =
        Now() - ProfileManager::instance().profile.firstRunEverTimestamp;
    // Without this check, a profile holding the minimum date would report a meaningless count of
    // hours, more than a hundred years' worth.
    if (sinceFirstRun.TotalDays() > kFirstRunNeverRecordedDays) {
        return;
    }
    // The level is part of the event name, so each timed level is an event of its own: level 30
    // reached after a day and a half sends "v1_level_finish_time_30" with 36 hours.
    ServiceHub::EngineAnalytics().CustomEvent("v1_level_finish_time_" + std::to_string(level),
                                              {{"hours", sinceFirstRun.TotalHours()}});
}

// Ends the progression with points but no stars, and tells the mobile analytics nothing.
void AnalyticsManager::LogLevelFailed(int levelId, int points, int time, int /*stars*/,
                                      int /*objective1Left*/, int /*objective2Left*/,
                                      int /*objective3Left*/, int powerupUsed, int bought5Moves,
                                      int movesSpent) {
    ProgressionEnd end = LevelEnd(false, time, movesSpent, powerupUsed, bought5Moves);
    end.earned = {{"Points", points}};
    Events().EndProgressionEvent(ProgressionId(levelId), end);
}

// --- Spending and earning ---------------------------------------------------------------------

void AnalyticsManager::LogBought5Lives(int /*levelId*/, const std::string& /*scene*/) {
    // The pack counts as one item, not five. The price of 90 is fixed here and not passed in, so a
    // change of what the game charges must be made here too.
    BoughtWithGold("5Lives", "Continuity_5Lives", 1, 90);
}

void AnalyticsManager::LogBought5Moves(int /*levelId*/, bool /*gameOver*/) {
    BoughtWithGold("5Moves", "Continuity_5Moves", 1, 90, "custom_5moves_purchased");
}

void AnalyticsManager::LogGetFree5Moves(int /*levelId*/) {
    CustomEvent("GetFree5Moves");
}

void AnalyticsManager::LogBoughtMana(int count, int goldCount) {
    BoughtWithGold("Mana", "Mana", count, goldCount);
}

void AnalyticsManager::LogBoughtPowerup(int /*levelId*/, const std::string& type, int count,
                                        int goldCount) {
    // The item name tells the powerups apart, while the type "Powerup" groups them all.
    BoughtWithGold("Powerup_" + type, "Powerup", count, goldCount, "custom_powerup_purchased");
}

void AnalyticsManager::LogPowerupUse(int /*levelId*/, const std::string& type, int /*id*/) {
    CustomEvent("PowerupUse_" + type);
}

void AnalyticsManager::LogBoosterUse(int /*levelId*/, const std::string& type, int /*id*/) {
    CustomEvent("BoosterUse_" + type);
}

void AnalyticsManager::LogIAPProductPurchased(int /*levelId*/, int goldCount,
                                              const std::string& /*productId*/,
                                              const std::string& /*scene*/,
                                              const std::string& /*transactionId*/) {
    const bool mobileReady = MobileReady();
    // Books only the coins received, marked as purchased. The real money paid is reported by
    // LogPayment.
    Events().CurrencyAccrual(goldCount, kGold, AccrualType::Purchased);
    if (mobileReady) {
        MobileEarnGold(goldCount);
    }
}

void AnalyticsManager::LogPayment(const std::string& productId, int /*quantity*/, double price,
                                  const std::string& currency, const std::string& transactionId,
                                  int /*levelId*/, int /*goldCount*/,
                                  const std::string& /*scene*/) {
    // The transaction id goes first here, unlike in the hook's own parameters, and the price is
    // narrowed to a float, which keeps about seven significant digits.
    Events().RealPayment(transactionId, static_cast<float>(price), productId, currency);
}

void AnalyticsManager::LogMonsterKillReward(int monsterId, int goldCount) {
    // Does what EarnedGold does, but written out, so that one reading of readiness covers both the
    // coins and the monster event.
    const bool mobileReady = MobileReady();
    Events().CurrencyAccrual(goldCount, kGold, AccrualType::Earned);
    if (mobileReady) {
        MobileEarnGold(goldCount);
        // Goes by the monster's id alone; nothing here remembers whether the event was sent
        // before.
        if (monsterId == 1) {
            Mobile("custom_first_monster_killed");
        }
    }
}

void AnalyticsManager::LogClaimCoinReward(int goldCount) {
    // This and the claim hooks below send identical data for equal amounts: where the coins came
    // from is not reported.
    EarnedGold(goldCount);
}

void AnalyticsManager::LogClaimDaylyRewardGold(int goldCount) {
    EarnedGold(goldCount);
}

void AnalyticsManager::LogClaimChestGold(int goldCount) {
    EarnedGold(goldCount);
}

void AnalyticsManager::LogClaimNotificationRewardGold(int goldCount) {
    EarnedGold(goldCount);
}

void AnalyticsManager::LogClaimWebhookRewardGold(int goldCount) {
    EarnedGold(goldCount);
}

void AnalyticsManager::LogClaimMissionRewardGold(int goldCount) {
    EarnedGold(goldCount);
}

void AnalyticsManager::LogFreeGoldAtStart() {
    // Must stay the same amount as the balance LogFirstRun reports, hence the shared constant.
    EarnedGold(kStartingGold);
}

void AnalyticsManager::LogClaimWebhookReward() {
    // Carries no amount; coins from a webhook are booked by LogClaimWebhookRewardGold.
    CustomEvent("ClaimWebhookReward");
}

void AnalyticsManager::LogFecebookPresentShownOnMap() {
    // The spelling is part of the event name that is sent, so correcting it would start a new
    // event apart from the existing one.
    CustomEvent("FecebookPresentShownOnMap");
}

void AnalyticsManager::LogFecebookPresentPopupShowMeTapped() {
    CustomEvent("FecebookPresentPopupShowMeTapped");
}

// --- Ads ----------------------------------------------------------------------------------

void AnalyticsManager::LogRewardedVideoWatched(const std::string& placementId) {
    const bool mobileReady = MobileReady();
    Events().CustomEvent("RewardedVideoWatched", {{"PlacementId", placementId}});
    if (mobileReady) {
        // The mobile event leaves out the placement, which only the event analytics receive.
        Mobile("custom_rewarded_video_watched");
    }
}

void AnalyticsManager::LogAdECPM(double ecpm, const std::string& adId, const std::string& adType) {
    // The ad takes the place of the item, bought once: an eCPM of 12.345 is booked at a price of
    // 1234.
    Events().VirtualPurchase(adId, adType, 1, HundredthsOf(ecpm), kAds);
}

// --- Scenes, login, offers, missions ----------------------------------------------------------

void AnalyticsManager::LogTitleScreenSceneLoaded() {
    CustomEvent("TitleScreenShow");
}

void AnalyticsManager::LogMapSceneLoaded() {
    CustomEvent("MapShow");
}

void AnalyticsManager::LoginSuccess(const std::string& id) {
    const bool mobileReady = MobileReady();
    Events().SocialNetworkConnect(services::analytics::SocialNetwork::Facebook);
    CustomEvent("FacebookLoginSuccess");
    // The id travels only in this event; the plain success event and the mobile login go without
    // it.
    Events().CustomEvent("LoginWithId", {{"id", id}});
    if (mobileReady) {
        Mobile(MobileAnalytics::kEventLogin);
    }
}

void AnalyticsManager::LogInviteFriendsTapped() {
    CustomEvent("InviteTapped");
}

void AnalyticsManager::LogSpecialOfferPopupShow(int offerID) {
    Events().CustomEvent("SpecialOfferPopupShow", {{"offerID", offerID}});
}

void AnalyticsManager::LogSpecialOfferPopupBuyTapped(int offerID) {
    // Uses the same parameter key as the show event, so the two can be matched by offer.
    Events().CustomEvent("SpecialOfferPopupBuyTapped", {{"offerID", offerID}});
}

void AnalyticsManager::LogMissionStarted(int missionId) {
    Events().CustomEvent("MissionStarted", {{"missionId", missionId}});
}

void AnalyticsManager::LogMissionThresholdAchieved(int missionId, int threshold) {
    // The threshold is in the event name and the mission in a parameter: threshold 50 sends
    // "MissionThresholdAchieved50", a different event from any other threshold.
    Events().CustomEvent("MissionThresholdAchieved" + std::to_string(threshold),
                         {{"missionId", missionId}});
}

void AnalyticsManager::LogAllMissionsFinished(int days) {
    Events().CustomEvent("AllMissionsFinished", {{"days", days}});
}

void AnalyticsManager::LogSkipFinisherTapped() {
    CustomEvent("SkipFinisherTapped");
}

void AnalyticsManager::LogDatabaseSessionLock() {
    CustomEvent("DatabaseSessionLock");
}

// --- Reported, but nothing in the game calls them ---------------------------------------------

void AnalyticsManager::LogGallerySceneLoaded() {
    CustomEvent("GalleryShow");
}

void AnalyticsManager::LogGalleryBackToMapTapped() {
    CustomEvent("GalleryBackToMapTapped");
}

void AnalyticsManager::LogIntroStart() {
    CustomEvent("IntroStart");
}

void AnalyticsManager::LogIntroEnd() {
    CustomEvent("IntroEnd");
}

void AnalyticsManager::LogIntroSkip() {
    // Sent on its own: a skip does not also report IntroEnd.
    CustomEvent("IntroSkip");
}

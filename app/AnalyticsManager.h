#pragma once

#include <string>

// The one place through which the game reports what the player does: one hook per game
// event, each turned into calls of up to three analytics services, the event analytics
// first, then the backend's mobile analytics (only while FirebaseManager is ready: events
// before that are dropped, not queued), and the engine's own analytics. It keeps no state.
// Many hooks report nothing and are there for their callers. Main thread only.
//
//     AnalyticsManager::LogLevelStarted(levelNumber);
class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // --- Start of the game and levels -----------------------------------------------------
    static void LogFirstRun();
    static void UpdateMaxLevel(int maxLevel, int actualGold);
    static void LogLevelStarted(int levelId);
    static void LogLevelCompleted(int levelId, bool firstPass, int attempts,
                                  int pointsBeforeFinisher, int points, int movesLeft, int time,
                                  int stars, int powerupUsed, int bought5Moves, int movesSpent,
                                  int maxLevel, int actualGold);
    static void LogLevelCompletedAfterHours(int level, bool firstPass);
    static void LogLevelFailed(int levelId, int points, int time, int stars, int objective1Left,
                               int objective2Left, int objective3Left, int powerupUsed,
                               int bought5Moves, int movesSpent);

    // --- Spending and earning ------------------------------------------------------------
    static void LogBought5Lives(int levelId, const std::string& scene);
    static void LogBought5Moves(int levelId, bool gameOver);
    static void LogGetFree5Moves(int levelId);
    static void LogBoughtMana(int count, int goldCount);
    static void LogBoughtPowerup(int levelId, const std::string& type, int count, int goldCount);
    static void LogPowerupUse(int levelId, const std::string& type, int id);
    static void LogBoosterUse(int levelId, const std::string& type, int id);
    static void LogIAPProductPurchased(int levelId, int goldCount, const std::string& productId,
                                       const std::string& scene, const std::string& transactionId);
    static void LogPayment(const std::string& productId, int quantity, double price,
                           const std::string& currency, const std::string& transactionId,
                           int levelId, int goldCount, const std::string& scene);
    static void LogMonsterKillReward(int monsterId, int goldCount);
    static void LogClaimCoinReward(int goldCount);
    static void LogClaimDaylyRewardGold(int goldCount);
    static void LogClaimChestGold(int goldCount);
    static void LogClaimNotificationRewardGold(int goldCount);
    static void LogClaimWebhookRewardGold(int goldCount);
    static void LogClaimMissionRewardGold(int goldCount);
    static void LogFreeGoldAtStart();
    static void LogClaimWebhookReward();
    static void LogFecebookPresentShownOnMap();
    static void LogFecebookPresentPopupShowMeTapped();

    // --- Ads ----------------------------------------------------------------------------
    static void LogRewardedVideoWatched(const std::string& placementId);
    // Books the ad's revenue as a purchase in the currency "Ads" priced in hundredths of the
    // eCPM, truncated toward zero.
    static void LogAdECPM(double ecpm, const std::string& adId, const std::string& adType);

    // --- Scenes, login, offers, missions --------------------------------------------------
    static void LogTitleScreenSceneLoaded();
    static void LogMapSceneLoaded();
    static void LoginSuccess(const std::string& id);
    static void LogInviteFriendsTapped();
    static void LogSpecialOfferPopupShow(int offerID);
    static void LogSpecialOfferPopupBuyTapped(int offerID);
    static void LogMissionStarted(int missionId);
    static void LogMissionThresholdAchieved(int missionId, int threshold);
    static void LogAllMissionsFinished(int days);
    static void LogSkipFinisherTapped();
    static void LogDatabaseSessionLock();

    // --- Reported, but nothing in the game calls them --------------------------------------
    static void LogGallerySceneLoaded();
    static void LogGalleryBackToMapTapped();
    static void LogIntroStart();
    static void LogIntroEnd();
    static void LogIntroSkip();

    // --- Report nothing: there for their callers ------------------------------------------
    static void IncrementCounter() {}
    static void LogGalleryClaimShow(int /*animalId*/) {}
    static void LogPhotoWasTaken(int /*animalId*/, int /*highestLevel*/, int /*starsCount*/) {}
    static void LogGalleryButtonTapped() {}
    static void LogCustomCoinApear() {}
    static void LogCustomCoinCollected() {}
    static void LogCustomCoinNotCollected() {}
    static void LogCustomPowerupBuyWindowApear() {}
    static void LogCustomPowerupBuySuccess() {}
    static void LogCustomPowerupBuyCanceled() {}
    static void LogCustomTryBuyPowerupWhenNoCash() {}
    static void LogCustomGoldShopApear(const std::string& /*placementId*/) {}
    static void LogCustomSpecialOfferApear() {}
    static void LogCustomGoldShopApearWithError(const std::string& /*placementId*/) {}
    static void LogCustomGoldShopClosed(const std::string& /*placementId*/) {}
    static void LogCustomGoldShopClosedNoPurchase(const std::string& /*placementId*/) {}
    static void LogCustomIAPProductTapped(const std::string& /*productId*/) {}
    static void LogCustomIAPProductPurchased() {}
    static void LogCustomIAPProductPurchaseFailed() {}
    static void LogCustomCallendarDisplayed() {}
    static void LogCustomCallendarClosed() {}
    static void LogRateWindowShow() {}
    static void LogRateWindowRateClicked() {}
    static void LogRateWindowCancelClicked() {}
    static void LogRateFromSettings() {}
    static void LogNewVersionWindowShow() {}
    static void LogNewVersionWindowUpdateClicked() {}
    static void LogNewVersionWindowCancelClicked() {}
    static void LogTitleScreenFacebookLoginTapped() {}
    static void LogTitleScreenFacebookLoginBackToGame() {}
    static void LogTitleScreenFacebookLoginSuccess() {}
    static void LogTitleScreenFacebookLoginFailed() {}
    static void LogTitleScreenFacebookLikeTapped() {}
    static void LogTitleScreenPlayTapped() {}
    static void LogMapLevelTapped(int /*levelNumber*/) {}
    static void LogMapPlayTapped() {}
    static void LogMapStartLevelWindowCloseTapped() {}
    static void LogMapSettingsTapped() {}
    static void LogMapAddLivesTapped() {}
    static void LogGameTutorialTipShow(int /*level*/, int /*tip*/) {}
    static void LogGameTutorialTipDone(int /*level*/, int /*tip*/) {}
    static void LogMapTutorialTipShow(int /*number*/) {}
    static void LogMapTutorialTipDone(int /*number*/) {}
    static void LogCoinTutorialTipShow(int /*level*/, int /*number*/) {}
    static void LogCoinTutorialTipDone(int /*level*/, int /*number*/) {}
    static void LogInterstitialShow() {}
    static void LogInterstitialClosed() {}
    static void Log5MinutesPlaying() {}
    static void Log10MinutesPlaying() {}
    static void Log15MinutesPlaying() {}
    static void LogDaylyRewardGranted() {}
    static void LogDaylyRewardDoubled() {}
    static void LogOutOfLives(int /*levelId*/) {}
    static void SetCustom1(const std::string& /*value*/) {}
};

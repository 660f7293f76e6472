#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/ChipId.h"
#include "common/Enums.h"
#include "common/FixedMap.h"
#include "common/RewardTypes.h"

// The game's rules, limits, prices, unlock levels and service settings, fixed when the
// game is built. Tables kept per powerup are indexed 0..4 for hammer, shuffler, infuse,
// clonner and rainbow; per booster 0..2 for extra moves, liners and bombs; per shop pack
// 0..2 from the smallest pack to the largest.
namespace Constans {

// --- Build switches and versions -------------------------------------------------------
inline constexpr bool cheatsMode = false;
inline constexpr ANDROID_TARGET androidTarget = ANDROID_TARGET::GOOGLE;
inline constexpr bool loadLevelsFromStreamingAssets = false;
inline constexpr bool useNeuralNetworkForAutoplay = false;
inline constexpr bool saveDatasetsForNeuralNetwork = false;
inline constexpr int32_t profileStructureVersion = 1;
inline constexpr std::string_view internalBuildVersion = "21";

// The level a developer lands on at start-up. Read it through DeveloperStartLevel(): a
// player's game, on every platform, starts from its profile.
inline constexpr int32_t editorStartLevel = 9;

// editorStartLevel in a build made with the developer option, nothing otherwise.
constexpr std::optional<int32_t> StartLevelForBuild(bool developerBuild) {
    if (developerBuild) {
        return editorStartLevel;
    }
    return std::nullopt;
}
constexpr std::optional<int32_t> DeveloperStartLevel() {
    return StartLevelForBuild(QUILLMERE_DEVELOPER_BUILD != 0);
}

// --- Time and frame settings -----------------------------------------------------------
// Per-frame animation steps are written for this frame rate.
inline constexpr float frameRate = 60.0f;
inline constexpr int32_t secondsForNextLife = 900;
inline constexpr int32_t secondsForTip = 20;
inline constexpr int32_t secondsForTipShort = 4;
inline constexpr int32_t secondsForPwpReminder = 10;

// --- Level rules and limits ------------------------------------------------------------
inline constexpr int32_t maxLevel = 520;
inline constexpr int32_t thiefChipCounter = 5;
inline constexpr int32_t captionChipsCount = 20;

// --- Feature gates by level and advertising times --------------------------------------
inline constexpr int32_t daylyRewardMinLevel = 7;
inline constexpr int32_t specialOfferMinLevel = 9;
inline constexpr int32_t webhookRewardsMinLevel = 10;
inline constexpr int32_t missionMinLevel = 17;
inline constexpr int32_t interstitialMinLevel = 26;
inline constexpr int32_t interstitialFirstTime = 180;
inline constexpr int32_t interstitialInterval = 600;

// --- Points ----------------------------------------------------------------------------
inline constexpr int32_t pointsForOneChipDestroy = 250;
inline constexpr int32_t pointsForMatch3 = 750;
inline constexpr int32_t pointsForMatch4 = 1250;
inline constexpr int32_t pointsForMatchLT = 1500;
inline constexpr int32_t pointsForMatch5 = 1750;
inline constexpr int32_t pointsForSwapRainbowWithChip = 100;
inline constexpr int32_t pointsForSwapRainbowWithPowerup = 350;
inline constexpr int32_t pointsForSwapRainbowWithRainbow = 500;
inline constexpr int32_t pointsForSwapLinerWithLiner = 225;
inline constexpr int32_t pointsForSwapLinerWithBomb = 325;
inline constexpr int32_t pointsForSwapBombWithBomb = 300;

// --- Economy ---------------------------------------------------------------------------
inline constexpr int32_t coinsOnStart = 100;
inline constexpr int32_t manaOnStart = 200;
inline constexpr int32_t manaPerStar = 3;
inline constexpr int32_t priceFor5Lives = 90;
inline constexpr int32_t priceFor5Moves = 90;
inline constexpr int32_t rewardForMonster = 150;

// --- Powerups and boosters by level ----------------------------------------------------
// A powerup's button unlocks once its level is passed or while that level is played.
inline constexpr std::array<int32_t, 5> powerupAvailableOnLevel{8, 19, 30, 45, 57};
inline constexpr std::array<int32_t, 5> powerupStartCount{3, 3, 3, 2, 2};
// The start windows offer a booster from its level on, and point it out on that level.
inline constexpr std::array<int32_t, 3> boosterAvailableOnLevel{13, 4, 6};
inline constexpr std::array<int32_t, 3> boosterManaPrice{90, 80, 80};

// --- Shop packs: sizes, prices in coins, and the discount shown on the pack ------------
// The discount is only a label; the price already includes it.
inline constexpr std::array<int32_t, 3> powerupHammerMultiplers{3, 10, 20};
inline constexpr std::array<int32_t, 3> powerupHammerPrices{180, 540, 960};
inline constexpr std::array<int32_t, 3> powerupHammerDiscounts{0, 10, 20};
inline constexpr std::array<int32_t, 3> powerupShufflerMultiplers{3, 10, 20};
inline constexpr std::array<int32_t, 3> powerupShufflerPrices{180, 540, 960};
inline constexpr std::array<int32_t, 3> powerupShufflerDiscounts{0, 10, 20};
inline constexpr std::array<int32_t, 3> powerupInfuseMultiplers{3, 10, 20};
inline constexpr std::array<int32_t, 3> powerupInfusePrices{360, 1080, 1920};
inline constexpr std::array<int32_t, 3> powerupInfuseDiscounts{0, 10, 20};
inline constexpr std::array<int32_t, 3> powerupClonnerMultiplers{3, 10, 20};
inline constexpr std::array<int32_t, 3> powerupClonnerPrices{540, 1620, 2880};
inline constexpr std::array<int32_t, 3> powerupClonnerDiscounts{0, 10, 20};
inline constexpr std::array<int32_t, 3> powerupRainbowMultiplers{3, 10, 20};
inline constexpr std::array<int32_t, 3> powerupRainbowPrices{540, 1620, 2880};
inline constexpr std::array<int32_t, 3> powerupRainbowDiscounts{0, 10, 20};
inline constexpr std::array<int32_t, 3> manaMultiplers{100, 500, 1000};
inline constexpr std::array<int32_t, 3> manaPrices{50, 225, 400};
inline constexpr std::array<int32_t, 3> manaDiscounts{0, 10, 20};

// --- Special levels and counts ---------------------------------------------------------
// Level → how many times per attempt the out-of-moves window gives five moves for free.
// Find() gives nothing for a level without free moves.
inline constexpr auto levelsWithFree5Moves = MakeFixedMap<int32_t, int32_t>({{15, 2}, {67, 2}});
// Map chests after whose reward the game asks for a rating.
inline constexpr std::array<int32_t, 2> rateAfterChests{2, 5};

// The guide of a level is tutorialAvatars.FirstNotBelow(level); the map also greets the
// player with that guide after a level equal to a key is passed. The eleven guides take
// turns in the same order twice.
inline constexpr auto tutorialAvatars = MakeFixedMap<int32_t, AVATAR_TYPE>({
    {16, AVATAR_TYPE::FAIRY},      {34, AVATAR_TYPE::GNOME},        {57, AVATAR_TYPE::DWARF},
    {80, AVATAR_TYPE::LIZARDMAN},  {106, AVATAR_TYPE::MINER},       {124, AVATAR_TYPE::KNIGHT_GIRL},
    {149, AVATAR_TYPE::SORCERESS}, {174, AVATAR_TYPE::GOBLIN},      {196, AVATAR_TYPE::ROUGE},
    {221, AVATAR_TYPE::ELF},       {246, AVATAR_TYPE::SCOUT},       {262, AVATAR_TYPE::FAIRY},
    {280, AVATAR_TYPE::GNOME},     {303, AVATAR_TYPE::DWARF},       {326, AVATAR_TYPE::LIZARDMAN},
    {352, AVATAR_TYPE::MINER},     {370, AVATAR_TYPE::KNIGHT_GIRL}, {395, AVATAR_TYPE::SORCERESS},
    {420, AVATAR_TYPE::GOBLIN},    {442, AVATAR_TYPE::ROUGE},       {467, AVATAR_TYPE::ELF},
    {492, AVATAR_TYPE::SCOUT},     {508, AVATAR_TYPE::FAIRY},       {999, AVATAR_TYPE::GNOME},
});
static_assert(tutorialAvatars.size() == 24);
// Every level of the map has a guide.
static_assert(tutorialAvatars.entries().back().key >= maxLevel);

// --- Store, web and social settings ----------------------------------------------------
// These come from the build's settings (the QUILLMERE_* cache variables), so that no address,
// key or token lives in the source and changing one rebuilds a single file. An empty value
// means the build has none.
//
// The store page of the game, opened for updates and for rating.
extern const std::string_view marketUrlAndroidGoogle;
extern const std::string_view rateUrlAndroidGoogle;
extern const std::string_view appVersionCheckUrlAndroidGoogle;
extern const std::string_view termsOfServicePageUrl;
extern const std::string_view privacyPolicyPageUrl;
extern const std::string_view socialPageUrl;
// A post id appended to it opens that post of the game's social-network page.
extern const std::string_view socialPostUrlPrefix;
// The social-post reward script; the caller appends the query.
extern const std::string_view webhookRewardRequestURL;
extern const std::string_view webhookRewardRequestTokenFromApp;
extern const std::string_view adMediationAppKey;
extern const std::string_view firebaseSenderId;
extern const std::string_view inviteAppRequestText;
extern const std::string_view shareDialogTitle;
extern const std::string_view shareDialogSubject;
// The share text, two line breaks and the game's web page.
extern const std::string_view shareDialogText;

}  // namespace Constans

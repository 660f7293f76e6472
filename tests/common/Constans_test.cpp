/*
 * Checks the game's constant tables and settings against expected values: which guide belongs to a
 * level, which levels give free moves, where a developer build starts and which host the web pages
 * share. The two level tables are asked in different ways, one for the nearest key at or above a
 * level and the other for an exact key.
 */
#include "common/Constans.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

TEST(ConstansTest, TheGuideOfALevelIsTheNextEntryAtOrAfterIt) {
    struct Case {
        int32_t level;
        AVATAR_TYPE guide;
    };
    const Case cases[] = {
        {1, AVATAR_TYPE::FAIRY},   {16, AVATAR_TYPE::FAIRY},  {17, AVATAR_TYPE::GNOME},
        {492, AVATAR_TYPE::SCOUT}, {493, AVATAR_TYPE::FAIRY}, {508, AVATAR_TYPE::FAIRY},
        {509, AVATAR_TYPE::GNOME}, {520, AVATAR_TYPE::GNOME},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Constans::tutorialAvatars.FirstNotBelow(c.level), c.guide) << c.level;
    }
    // The table must reach the last level, since a lookup past its highest key finds no guide.
    for (int32_t level = 509; level <= Constans::maxLevel; ++level) {
        EXPECT_EQ(Constans::tutorialAvatars.FirstNotBelow(level), AVATAR_TYPE::GNOME) << level;
    }
}

TEST(ConstansTest, TheElevenGuidesTakeTurnsInOrder) {
    const auto& entries = Constans::tutorialAvatars.entries();
    // Index 0 must hold value 1, index 10 value 11, and index 11 value 1 again.
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].value, static_cast<AVATAR_TYPE>(i % 11 + 1)) << entries[i].key;
    }
}

TEST(ConstansTest, OnlyLevels15And67GiveFreeMoves) {
    // The range runs one level past maxLevel, so the levels just outside the playable ones are
    // checked too.
    for (int32_t level = 0; level <= Constans::maxLevel + 1; ++level) {
        const std::optional<int32_t> expected =
            level == 15 || level == 67 ? std::optional<int32_t>(2) : std::nullopt;
        EXPECT_EQ(Constans::levelsWithFree5Moves.Find(level), expected) << level;
    }
}

TEST(ConstansTest, TheDeveloperStartLevelNeedsADeveloperBuild) {
    // Passing the build kind as an argument lets both answers be checked in whichever build is
    // compiled.
    EXPECT_EQ(Constans::StartLevelForBuild(true), 9);
    EXPECT_EQ(Constans::StartLevelForBuild(false), std::nullopt);
#if QUILLMERE_DEVELOPER_BUILD
    EXPECT_EQ(Constans::DeveloperStartLevel(), 9);
#else
    EXPECT_EQ(Constans::DeveloperStartLevel(), std::nullopt);
#endif
}

TEST(ConstansTest, TheMakersPagesShareOneHost) {
    struct Case {
        std::string_view url, path;
    };
    const Case cases[] = {
        {Constans::appVersionCheckUrlAndroidGoogle,
         "/appVersionCheck/quillmere_android_google.txt"},
        {Constans::termsOfServicePageUrl, "/tos.php"},
        {Constans::privacyPolicyPageUrl, "/privacy-policy.php"},
    };
    std::optional<std::string_view> host;
    for (const Case& c : cases) {
        // Must hold before the subtraction below, which would wrap round for a URL shorter than
        // its path.
        ASSERT_TRUE(c.url.ends_with(c.path)) << c.url;
        const std::string_view urlHost = c.url.substr(0, c.url.size() - c.path.size());
        EXPECT_FALSE(urlHost.empty()) << c.url;
        // The first URL has no earlier host, so it is compared with itself.
        EXPECT_EQ(urlHost, host.value_or(urlHost));
        host = urlHost;
    }
}

}  // namespace

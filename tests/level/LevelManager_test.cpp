/*
 * Runs LevelManager against level files written to a temporary data folder and against difficulty
 * tables given as text or read from the packaged data. Loading is checked through both the result
 * and the captured log, since a refused level gives an empty optional and exactly one error line.
 * The difficulty table is static state shared by the tests, so those that fill it clear it before
 * they end. The last tests pin down the text of the developer printout, first for a single level
 * and then for a run of levels with gaps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Constans.h"
#include "level/LevelManager.h"
#include "tests/level/LevelSamples.h"

namespace {

using level_test::LogCapture;
using level_test::SoundLevel;
using level_test::TempPackagedData;
using level_test::WriteOk;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Writes a level and reads it back by its bare name: the Levels folder and the .bytes extension
// are added by the loader. The odd chip 501 makes the level differ from the plain sample, so
// comparing whole levels shows that cell contents survive the round trip.
TEST(LevelManager, LoadsAPackagedLevelFile) {
    TempPackagedData data;
    LevelDefinition level = SoundLevel();
    level.chipId(3, 3) = 501;
    data.Write("Levels/level12.bytes", WriteOk(level));
    EXPECT_EQ(LevelManager::LoadLevel("level12"), level);
}

// The unplayable level breaks two rules at once, an unknown jelly value and a star3 of 0 below a
// star2 of 2000. The log must spell out the first problem and only count the other, hence "(and 1
// more)". Random text and an empty file fail earlier, as not being level files.
TEST(LevelManager, GivesNoLevelForAFileThatIsMissingUnreadableOrUnplayable) {
    TempPackagedData data;
    LevelDefinition unplayable = SoundLevel();
    unplayable.jellyBlobLevel(1, 2) = 777;
    unplayable.star3 = 0;
    data.Write("Levels/level3.bytes", WriteOk(unplayable));
    data.Write("Levels/level4.bytes", std::string("not a stream"));
    data.Write("Levels/level5.bytes", std::vector<uint8_t>{});

    // Every fragment in logged must occur in the one line the load writes.
    struct Case {
        const char* name;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"level600", {"Error: LevelManager: can't load level \"level600\""}},
        {"../level3", {"\"../level3\""}},
        {"level3",
         {"Error: LevelManager: level \"level3\" refused: jellyBlobLevel[1,2] is 777",
          "(and 1 more)"}},
        {"level4", {"Error: LevelManager: level \"level4\" is not a level file"}},
        {"level5", {"\"level5\" is not a level file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the line count from including errors of earlier
        // cases.
        LogCapture log;
        EXPECT_EQ(LevelManager::LoadLevel(c.name), std::nullopt);
        ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
        for (const std::string& part : c.logged) {
            EXPECT_TRUE(Contains(log.lines[0], part)) << log.lines[0];
        }
    }
}

// Accepted lines may use a comma or a point as decimal mark, end in CRLF, carry blanks around the
// fields or have a third field, which is ignored. A missing or malformed number, or a name without
// a level number, drops the line silently. Only a repeated level is logged.
TEST(LevelManager, DifficultyTableReadsLevelLinesAndSkipsTheRest) {
    LogCapture log;
    const auto table = LevelManager::ParseDifficultyStats(
        "Level_7;2\n"
        "Level_12;1,75\n"
        "Level_5;2.5\r\n"
        "Level_3\n"
        "abc;1.0\n"
        "Level_x;2,5\n"
        "Level_9;1.5;ignored\n"
        " Level_4 ;\t2.25 \n"
        "Level_6;NaN\n"
        "Level_10;1.2.3\n"
        "Level_11;\n"
        "\n"
        "Level_8;1.2\n"
        "Level_8;2.4\n"
        "Level_1;1.05");
    const std::map<int32_t, float> expected = {{1, 1.05f}, {4, 2.25f}, {5, 2.5f},  {7, 2.0f},
                                               {8, 1.2f},  {9, 1.5f},  {12, 1.75f}};
    EXPECT_EQ(table, expected);
    ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
    EXPECT_EQ(log.lines[0],
              "Warning: LevelManager: the difficulty table lists level 8 again on line 14; its "
              "first line counts");
}

TEST(LevelManager, HardLevelsHaveADifficultyOfTwoOrMore) {
    // 1.99 sits just under the inclusive limit of 2.
    LevelManager::difficultyStats = {{7, 2.0f}, {8, 1.99f}, {9, 3.5f}};
    EXPECT_TRUE(LevelManager::IsHardLevel(7));
    EXPECT_FALSE(LevelManager::IsHardLevel(8));
    EXPECT_TRUE(LevelManager::IsHardLevel(9));
    EXPECT_FALSE(LevelManager::IsHardLevel(10)) << "a level without an entry is not hard";
    LevelManager::difficultyStats.clear();
}

TEST(LevelManager, PackagedDifficultyTableCoversEveryLevel) {
    LevelManager::LoadDifficultyStats();
    // Together with the lookup of each number from 1 to maxLevel, the equal size proves that the
    // table has no gaps and no entries outside that range.
    ASSERT_EQ(LevelManager::difficultyStats.size(), static_cast<size_t>(Constans::maxLevel));
    int hard = 0;
    for (int32_t n = 1; n <= Constans::maxLevel; ++n) {
        ASSERT_TRUE(LevelManager::difficultyStats.contains(n)) << n;
        hard += LevelManager::IsHardLevel(n) ? 1 : 0;
    }
    // Strict bounds on the share of hard levels, roughly between a twentieth and a fifth, catch a
    // table whose values were misread as a whole.
    EXPECT_GT(hard, Constans::maxLevel / 20);
    EXPECT_LT(hard, Constans::maxLevel / 5);

    {
        // Loading from an empty folder must also discard the full table loaded above, leaving no
        // stale entries, and log one line.
        TempPackagedData empty;
        LogCapture log;
        LevelManager::LoadDifficultyStats();
        EXPECT_TRUE(LevelManager::difficultyStats.empty());
        EXPECT_EQ(log.lines.size(), 1u);
    }
    LevelManager::difficultyStats.clear();
}

// Each case adds one feature to a fresh sample level, so exactly one of the thirteen flags may
// turn to 1. Chips 7 and 307 share the hedgehog flag, so either alone is enough.
TEST(LevelManager, StatsLineSetsTheFlagOfEachFeature) {
    struct Case {
        const char* name;
        std::function<void(LevelDefinition&)> add;
        const char* flags;
    };
    const std::vector<Case> cases = {
        {"nothing", [](LevelDefinition&) {}, "0|0|0|0|0|0|0|0|0|0|0|0|0"},
        {"gold", [](LevelDefinition& l) { l.gooLevel(1, 1) = 1; }, "1|0|0|0|0|0|0|0|0|0|0|0|0"},
        {"chain", [](LevelDefinition& l) { l.chainLevel(1, 1) = 2; }, "0|1|0|0|0|0|0|0|0|0|0|0|0"},
        {"box", [](LevelDefinition& l) { l.boxLevel(1, 1) = 3; }, "0|0|1|0|0|0|0|0|0|0|0|0|0"},
        {"fruit", [](LevelDefinition& l) { l.chipId(1, 1) = 501; }, "0|0|0|1|0|0|0|0|0|0|0|0|0"},
        {"hedgehog", [](LevelDefinition& l) { l.chipId(1, 1) = 7; }, "0|0|0|0|1|0|0|0|0|0|0|0|0"},
        {"hedgehog bomb only", [](LevelDefinition& l) { l.chipId(1, 1) = 307; },
         "0|0|0|0|1|0|0|0|0|0|0|0|0"},
        {"stone", [](LevelDefinition& l) { l.stoneLevel(1, 1) = 1; }, "0|0|0|0|0|1|0|0|0|0|0|0|0"},
        {"bush", [](LevelDefinition& l) { l.chipId(1, 1) = 453; }, "0|0|0|0|0|0|1|0|0|0|0|0|0"},
        {"mushroom", [](LevelDefinition& l) { l.chipId(1, 1) = 806; }, "0|0|0|0|0|0|0|1|0|0|0|0|0"},
        {"grass", [](LevelDefinition& l) { l.grass(1, 1) = true; }, "0|0|0|0|0|0|0|0|1|0|0|0|0"},
        {"thief", [](LevelDefinition& l) { l.chipId(1, 1) = 811; }, "0|0|0|0|0|0|0|0|0|1|0|0|0"},
        {"green tile", [](LevelDefinition& l) { l.greenTile(1, 1) = true; },
         "0|0|0|0|0|0|0|0|0|0|1|0|0"},
        {"jelly", [](LevelDefinition& l) { l.jellyBlobLevel(1, 1) = 301; },
         "0|0|0|0|0|0|0|0|0|0|0|1|0"},
        {"monster",
         [](LevelDefinition& l) {
             // The first monster parameter picks the name at the end of the line: 8 gives GOLEM
             // here, and 6 gives POACHER in the printout test below.
             l.haveMonster = true;
             l.monsterParams[0] = 8;
         },
         "0|0|0|0|0|0|0|0|0|0|0|0|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDefinition level = SoundLevel();
        c.add(level);
        const std::string line = LevelManager::LevelsStatsLine(4, level);
        EXPECT_EQ(line,
                  std::string("4;1001;0;0;0;") + c.flags + (level.haveMonster ? ";GOLEM" : ";"));
    }
}

TEST(LevelManager, PrintsOneLineForEachLevelThatLoads) {
    TempPackagedData data;
    LevelDefinition first = SoundLevel();
    // The second objective's id, 3, becomes the third field of this level's line; without one the
    // field is 0.
    first.objective2 = {3, 20};
    LevelDefinition sixth = SoundLevel();
    sixth.chipId(4, 4) = 307;
    sixth.objective1 = {1005, 1};
    sixth.haveMonster = true;
    sixth.monsterParams = {8, 2, 2, 10, 3, 0, 0};
    LevelDefinition seventh = SoundLevel();
    seventh.haveMonster = true;
    seventh.monsterParams = {6, 0, 0, 10, 3, 0, 0};
    data.Write("Levels/level1.bytes", WriteOk(first));
    data.Write("Levels/level6.bytes", WriteOk(sixth));
    data.Write("Levels/level7.bytes", WriteOk(seventh));

    LogCapture log;
    // The upper bound is included, so level 7 is printed. Missing levels 2 to 5 are skipped
    // without ending the run.
    LevelManager::PrintLevelsStats(7);
    ASSERT_FALSE(log.lines.empty());
    // The whole table is a single log entry written after the load errors: four errors plus this
    // one make the five lines expected below.
    EXPECT_EQ(log.lines.back(),
              "Info: 1;1001;3;0;1;0|0|0|0|0|0|0|0|0|0|0|0|0;\n"
              "6;1005;0;0;0;0|0|0|0|1|0|0|0|0|0|0|0|1;GOLEM\n"
              "7;1001;0;0;1;0|0|0|0|0|0|0|0|0|0|0|0|1;POACHER\n");
    EXPECT_EQ(log.lines.size(), 5u) << "one error for each missing level 2..5\n" << log.Joined();
}

}  // namespace

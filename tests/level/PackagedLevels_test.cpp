// The first packaged levels: each loads, lays out and plays move by move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardController.h"
#include "board/monster/Monster.h"
#include "engine/io/FileAccess.h"
#include "level/GameController.h"
#include "level/LevelFile.h"
#include "level/LevelManager.h"
#include "tests/support/BoardHarness.h"
#include "tools/LevelJson.h"

namespace {

using testing_support::BoardHarness;

TEST(PackagedLevelsTest, TheFirstTenLevelsLoadAndPlay) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::optional<LevelDefinition> level =
            LevelManager::LoadLevel("level" + std::to_string(n));
        ASSERT_TRUE(level);
        BoardHarness h(static_cast<uint32_t>(n));
        h.Load(*level);
        const int moves = h.game().moves;
        int played = 0;
        // The level controller sees a settled board one frame later, and may find it won.
        for (; played < 5 && (h.runner().Step(), !h.game().IsLevelFinished()); ++played) {
            // The board's own hint: a swap that lines something up.
            const auto tip = h.board().GetTipPositions();
            ASSERT_TRUE(tip) << h.Board();
            h.Drag((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
        }
        EXPECT_EQ(h.game().moves, moves - played);
        EXPECT_GT(h.game().points, 0);
    }
}

// Level 12's monster strikes every few moves whatever its attack, and the player's lines
// beside it wear it down; the level plays itself to its result.
TEST(PackagedLevelsTest, TheMonsterOfLevelTwelveStrikesAndIsWornDown) {
    const std::optional<LevelDefinition> level = LevelManager::LoadLevel("level12");
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->haveMonster);
    BoardHarness h(12);
    h.Load(*level);
    ASSERT_TRUE(h.board().haveMonster);
    const int health = h.board().monsterScript->actHealth;
    h.game().AutoplayClicked();
    int attacks = 0;
    bool striking = false;
    int lowest = health;
    ASSERT_TRUE(h.runner().RunUntil(
        [&] {
            const bool now = h.board().MonsterAtackInProgress();
            attacks += now && !striking ? 1 : 0;
            striking = now;
            if (const Monster* monster = h.board().monsterScript.get()) {
                lowest = std::min(lowest, monster->actHealth);
            } else {
                lowest = 0;  // beaten and gone
            }
            return h.game().finishLevelStep >= 5 || h.game().lockUpdate;
        },
        60 * 60 * 10));
    EXPECT_GE(attacks, 1);
    EXPECT_LT(lowest, health);
    EXPECT_EQ(h.game().objectivesState[0].count, lowest) << "one token a health point";
}

// The packaged levels are written as JSON and made into their files with the data command: each
// file holds the level its JSON says, so a level edited without making its file again (or a file
// changed by hand) shows here. (The library a file names may be an older build's.)
TEST(PackagedLevelsTest, EachLevelFileHoldsWhatItsJsonSays) {
    const std::filesystem::path data(QUILLMERE_SOURCE_DATA_DIR);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "LevelsSource")) {
        const std::filesystem::path& source = entry.path();
        if (source.extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(source.filename().string());
        ++levels;
        const auto text = engine::file_access::ReadFile(source.string());
        ASSERT_TRUE(text) << text.error();
        const auto json =
            nlohmann::ordered_json::parse(text->begin(), text->end(), nullptr, false, true);
        ASSERT_FALSE(json.is_discarded());
        const auto written = LevelJson::FromJson(json);
        ASSERT_TRUE(written) << written.error();
        const auto bytes = engine::file_access::ReadFile(
            (data / "Levels" / (source.stem().string() + ".bytes")).string());
        ASSERT_TRUE(bytes) << bytes.error();
        const auto packaged = LevelFile::Read(*bytes);
        ASSERT_TRUE(packaged) << packaged.error().message;
        EXPECT_TRUE(packaged->level == written->level)
            << "make it again with quillmere-data level-from-json";
    }
    EXPECT_GE(levels, 27);
}

}  // namespace

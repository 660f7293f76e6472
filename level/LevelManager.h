#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelDefinition.h"

// Loads level records from the packaged level files and holds the level difficulty table.
class LevelManager {
public:
    // Level number → difficulty; empty until LoadDifficultyStats. 2.0 or more is a hard level.
    static inline std::map<int32_t, float> difficultyStats;

    // The record of the packaged resource "Levels/" + name ("level12"), or nothing when the file
    // is missing, is not a level file or holds values the board cannot use; the reason, with the
    // level and the field, goes to the log as an error.
    static std::optional<LevelDefinition> LoadLevel(std::string_view name);

    // Replaces difficultyStats with the packaged text "Stats/levels_difficulty". Without the text
    // the table stays empty and no level counts as hard.
    static void LoadDifficultyStats();
    // The table a difficulty text describes: lines "Level_" + number + ";" + decimal number
    // ("," accepted as the decimal point). Lines that do not read are skipped; when a level has
    // several lines the first counts and the others are logged.
    static std::map<int32_t, float> ParseDifficultyStats(std::string_view text);
    static bool IsHardLevel(int32_t levelNumber);

    // Developer printout of levels 1..count (at most maxLevel) to the log, one line each (see
    // LevelsStatsLine); levels that do not load are left out.
    static void PrintLevelsStats(int32_t count);
    // "n;id1;id2;id3;T;F;M": the objective ids, 1 for a tutorial level, 13 feature flags joined
    // by "|" and the monster's name.
    static std::string LevelsStatsLine(int32_t levelNumber, const LevelDefinition& level);
};

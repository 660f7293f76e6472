/*
 * Loads level records, keeps the difficulty table and prints level summaries. LoadLevel reads the
 * bytes, parses them and checks the values, and at the first step that fails it logs the reason
 * and returns nothing. LoadDifficultyStats fills the static table that IsHardLevel looks up, so
 * until the table is filled no level counts as hard. PrintLevelsStats sends each level through
 * LoadLevel and has LevelsStatsLine turn the record into text.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "common/Constans.h"
#include "common/SplitText.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"

namespace {

constexpr std::string_view kLevelsFolder = "Levels/";
constexpr std::string_view kDifficultyPath = "Stats/levels_difficulty";

// The search goes on behind each match in the input, so replaced text is not searched again.
// `from` must not be empty: the position would then never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// The white space a number may have around it; a line's carriage return among it.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A leading "+" reads too; std::from_chars takes only "-".
std::string_view DropPlus(std::string_view text) {
    // A second sign keeps the plus in place, so "+-5" fails to read instead of becoming -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

// Whole text only, in the C locale whatever the device's settings.
template <class T>
std::optional<T> ReadNumber(std::string_view text) {
    text = DropPlus(Trim(text));
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character it can't use and still reports success, so
    // without the test of `end` "12x" would read as 12. A number too large for T comes back as an
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool IsTutorialLevel(int32_t n) {
    static constexpr std::array<int32_t, 23> kTutorialLevels = {
        1, 2, 3, 5, 7, 8, 9, 15, 16, 19, 21, 25, 30, 42, 45, 57, 101, 141, 221, 281, 351, 387, 681};
    return std::find(kTutorialLevels.begin(), kTutorialLevels.end(), n) != kTutorialLevels.end();
}

std::string_view MonsterName(int32_t type) {
    static constexpr std::array<std::string_view, 9> kNames = {"VOLCANO",     "TORNADO", "SNOWMAN",
                                                               "GOLD_MASTER", "ROBBER",  "POACHER",
                                                               "FLOWER",      "GOLEM",   "GNOME"};
    // Types count from 1: type 1 is the first name and type 9 the last. Other values give an empty
    // name instead of an index outside the array.
    return type >= 1 && type <= 9 ? kNames[static_cast<size_t>(type - 1)] : std::string_view();
}

template <class T, class Test>
bool AnyCell(const Array2D<T>& grid, Test test) {
    return std::any_of(grid.begin(), grid.end(), test);
}

}  // namespace

std::optional<LevelDefinition> LevelManager::LoadLevel(std::string_view name) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    const auto bytes = engine::Resources::LoadBytes(std::string(kLevelsFolder) + std::string(name));
    if (!bytes) {
        engine::Log::Error("LevelManager: can't load level " + quoted + ": " + bytes.error());
        return std::nullopt;
    }
    auto file = LevelFile::Read(*bytes);
    if (!file) {
        engine::Log::Error("LevelManager: level " + quoted +
                           " is not a level file: " + file.error().message + " (byte " +
                           std::to_string(file.error().offset) + ")");
        return std::nullopt;
    }
    const auto problems = LevelCheck::Run(file->level);
    if (!problems.empty()) {
        std::string more;
        if (problems.size() > 1) {
            more = " (and " + std::to_string(problems.size() - 1) + " more)";
        }
        // Only the first problem is spelled out; with three, the line ends in "(and 2 more)".
        engine::Log::Error("LevelManager: level " + quoted + " refused: " + problems.front().text +
                           more);
        return std::nullopt;
    }
    // The record is a part of `file`, not a local of its own, so without std::move it would be
    // copied with all its grids.
    return std::move(file->level);
}

void LevelManager::LoadDifficultyStats() {
    const auto text = engine::Resources::LoadText(kDifficultyPath);
    if (!text) {
        engine::Log::Warning("LevelManager: no difficulty table: " + text.error());
        // On a repeated call this drops the table of the earlier load.
        difficultyStats.clear();
        return;
    }
    difficultyStats = ParseDifficultyStats(*text);
}

std::map<int32_t, float> LevelManager::ParseDifficultyStats(std::string_view text) {
    std::map<int32_t, float> table;
    int lineNumber = 0;
    for (const std::string_view line : SplitText(text, '\n')) {
        // Counted before any line is skipped, so the number in the warning matches the text.
        ++lineNumber;
        const auto parts = SplitText(line, ';');
        if (parts.size() < 2) {
            continue;
        }
        // "Level_12;1,75" gives level 12 and difficulty 1.75. A carriage return at the line's end
        // is trimmed by ReadNumber, and parts after the second are ignored.
        const auto level = ReadNumber<int32_t>(ReplaceAll(parts[0], "Level_", ""));
        const auto difficulty = ReadNumber<float>(ReplaceAll(parts[1], ",", "."));
        // std::from_chars also accepts "inf" and "nan" for a float, hence the test for a finite
        // value.
        if (!level || !difficulty || !std::isfinite(*difficulty)) {
            continue;
        }
        // emplace leaves an existing entry alone, which is what makes the first line count.
        if (!table.emplace(*level, *difficulty).second) {
            engine::Log::Warning("LevelManager: the difficulty table lists level " +
                                 std::to_string(*level) + " again on line " +
                                 std::to_string(lineNumber) + "; its first line counts");
        }
    }
    return table;
}

bool LevelManager::IsHardLevel(int32_t levelNumber) {
    const auto entry = difficultyStats.find(levelNumber);
    // find, unlike operator[], does not add an entry for a level the table lacks.
    return entry != difficultyStats.end() && entry->second >= 2.0f;
}

void LevelManager::PrintLevelsStats(int32_t count) {
    std::string text;
    // A count of zero or less loads nothing and logs an empty text.
    for (int32_t n = 1; n <= std::min(count, Constans::maxLevel); ++n) {
        if (const auto level = LoadLevel("level" + std::to_string(n))) {
            text += LevelsStatsLine(n, *level) + "\n";
        }
    }
    engine::Log::Info(text);
}

// A level 12 with objective ids 4, 0 and 0, goo as its only feature and no monster gives
// "12;4;0;0;0;1|0|0|0|0|0|0|0|0|0|0|0|0;".
std::string LevelManager::LevelsStatsLine(int32_t levelNumber, const LevelDefinition& level) {
    const auto atLeastOne = [](int32_t v) { return v >= 1; };
    const auto isSet = [](bool v) { return v; };
    const auto chipBetween = [&](int32_t low, int32_t high) {
        return AnyCell(level.chipId, [=](int32_t id) { return id >= low && id <= high; });
    };
    // A flag is known only by its position in the line, so a new one in the middle shifts the
    // meaning of those after it. The fifth looks at the last two digits of a chip id: 107 and 507
    // both set it.
    const bool flags[] = {
        AnyCell(level.gooLevel, atLeastOne),
        AnyCell(level.chainLevel, atLeastOne),
        AnyCell(level.boxLevel, atLeastOne),
        chipBetween(501, 501),
        AnyCell(level.chipId, [](int32_t id) { return id % 100 == 7; }),
        AnyCell(level.stoneLevel, atLeastOne),
        chipBetween(451, 453),
        chipBetween(801, 806),
        AnyCell(level.grass, isSet),
        chipBetween(811, 816),
        AnyCell(level.greenTile, isSet),
        AnyCell(level.jellyBlobLevel, atLeastOne),
        level.haveMonster,
    };
    std::string line = std::to_string(levelNumber);
    for (const auto* objective : {&level.objective1, &level.objective2, &level.objective3}) {
        line += ";" + std::to_string((*objective)[0]);
    }
    line += IsTutorialLevel(levelNumber) ? ";1;" : ";0;";
    for (size_t i = 0; i < std::size(flags); ++i) {
        // The std::string around the digit is needed: two plain character pointers can't be joined
        // with +.
        line += (i > 0 ? "|" : "") + std::string(flags[i] ? "1" : "0");
    }
    // Written with or without a monster, so that each line has the same number of fields; the last
    // one is then empty.
    line += ";";
    if (level.haveMonster) {
        line += MonsterName(level.monsterParams[0]);
    }
    return line;
}

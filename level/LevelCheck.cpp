/*
 * Judges a level record field by field and gathers a readable message for each one that breaks a
 * rule. Run drives it: grids go through one shared routine that tests the shape and then, where a
 * cell test is supplied, the cells, while objectives, chances and the monster have rules of their
 * own. A failure does not end the run, so one pass reports problems from the whole record. Nothing
 * is changed or kept between calls, and the order of the checks is the order of the results.
 */
#include "level/LevelCheck.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <string_view>

namespace {

using Problems = std::vector<LevelCheck::Problem>;

std::string At(std::string_view field, int row, int column) {
    return std::string(field) + "[" + std::to_string(row) + "," + std::to_string(column) + "]";
}

void Add(Problems& problems, std::string_view field, std::string text) {
    problems.push_back({std::string(field), std::move(text)});
}

// A grid must be boardDim × boardDim; its cells are judged only then, at the first bad one.
template <class T>
void CheckGrid(Problems& problems, std::string_view field, const Array2D<T>& grid, int32_t dim,
               const std::function<std::string(const T&)>& badCell = {}) {
    if (grid.rows() != dim || grid.columns() != dim) {
        Add(problems, field,
            std::string(field) + " is " + std::to_string(grid.rows()) + " x " +
                std::to_string(grid.columns()) + ", not boardDim x boardDim (" +
                std::to_string(dim) + " x " + std::to_string(dim) + ")");
        return;
    }
    // The true-or-false grids pass no cell test, as either value is valid, so they are done once
    // the shape is right.
    if (!badCell) {
        return;
    }
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) {
            // The test answers with an empty string for a good cell, otherwise with the end of a
            // sentence that is joined to the cell's name, as in "gooLevel[0,3] is 4, outside
            // 0..3".
            const std::string why = badCell(grid(r, c));
            if (!why.empty()) {
                Add(problems, field, At(field, r, c) + " " + why);
                return;
            }
        }
    }
}

std::function<std::string(const int32_t&)> LayerLevel() {
    return [](const int32_t& v) {
        return v >= 0 && v <= 3 ? std::string() : "is " + std::to_string(v) + ", outside 0..3";
    };
}

// Gives the shortest text that reads back as the same float, so 1.1 appears as 1.1, not 1.100000.
// The 32 characters are more than any float needs in this form, so the error code is not looked
// at. to_chars writes no closing zero, which is why the string is built from the two ends.
std::string FloatText(float v) {
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), v).ptr;
    return std::string(text, end);
}

bool IsColour(int32_t id) {
    return id >= 1 && id <= 6;
}

// The plain chips, liners and bombs of the six colours and the hedgehog, and the other pieces.
bool IsBoardChipId(int32_t id) {
    // The hundreds give the kind and the remainder the colour: 307 splits into 3 and 7 and passes,
    // 308 fails on its colour, and 200 fails because its colour is 0.
    const int32_t kind = id / 100;
    const int32_t colour = id % 100;
    return (id >= 1 && kind <= 3 && colour >= 1 && colour <= 7) || id == 401 ||
           (id >= 451 && id <= 453) || id == 501 || id == 502;
}

// Narrower than the board's chips: 101 may lie on the board but cannot be an objective, while 1001
// to 1009 are objectives and not chips.
bool IsObjectiveId(int32_t id) {
    return (id >= 1 && id <= 7) || id == 451 || id == 501 || (id >= 1001 && id <= 1009);
}

// Both ends count as chances, and NaN and infinity are refused.
bool IsChance(float p) {
    return std::isfinite(p) && p >= 0.0f && p <= 1.0f;
}

void CheckObjectives(Problems& problems, const LevelDefinition& level) {
    const std::array<const std::array<int32_t, 2>*, 3> slots = {
        &level.objective1, &level.objective2, &level.objective3};
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string field = "objective" + std::to_string(i + 1);
        const int32_t id = (*slots[i])[0];
        // An id of 0 or below leaves the slot empty.
        if (id <= 0) {
            continue;
        }
        if (!IsObjectiveId(id)) {
            Add(problems, field, field + " has id " + std::to_string(id) + ", not an objective");
            continue;
        }
        // Compares with earlier slots only, so the later of two equal objectives is the one
        // reported. The break keeps it to one message: with 3 in all three slots, objective2 and
        // objective3 are each said to repeat objective1. An empty slot cannot match, since the id
        // here is above 0.
        for (size_t j = 0; j < i; ++j) {
            if ((*slots[j])[0] == id) {
                Add(problems, field,
                    field + " repeats the objective " + std::to_string(id) + " of objective" +
                        std::to_string(j + 1));
                break;
            }
        }
    }
}

// Without a monster the parameters are ignored, whatever they hold. Otherwise they are tested in
// turn and the first bad one ends the check, so monsterParams is reported at most once.
void CheckMonster(Problems& problems, const LevelDefinition& level) {
    if (!level.haveMonster) {
        return;
    }
    const auto& p = level.monsterParams;
    if (p[0] < 1 || p[0] > 9) {
        Add(problems, "monsterParams",
            "monsterParams[0] (monster type) is " + std::to_string(p[0]) + ", outside 1..9");
        return;
    }
    // The monster covers the 2 x 2 block whose top-left cell is [1], [2].
    const int32_t last = level.boardDim - 2;
    for (const int i : {1, 2}) {
        if (p[i] < 0 || p[i] > last) {
            Add(problems, "monsterParams",
                "monsterParams[" + std::to_string(i) + "] (" + (i == 1 ? "row" : "column") +
                    ") is " + std::to_string(p[i]) +
                    ": the monster's 2 x 2 block leaves the board");
            return;
        }
    }
    // Health 0 is a monster beaten before it strikes; a moves value of 0 would strike again
    // on every settled board.
    if (p[3] < 0) {
        Add(problems, "monsterParams",
            "monsterParams[3] (health) is " + std::to_string(p[3]) + ", below 0");
        return;
    }
    if (p[4] < 1) {
        Add(problems, "monsterParams",
            "monsterParams[4] (moves between attacks) is " + std::to_string(p[4]) + ", below 1");
        return;
    }
    if (p[5] < 0 || p[5] > 3) {
        Add(problems, "monsterParams",
            "monsterParams[5] (death type) is " + std::to_string(p[5]) + ", outside 0..3");
    }
}

}  // namespace

bool LevelCheck::IsLevelChipId(int32_t id) {
    return id == -1 || id == 0 || IsBoardChipId(id) || (id >= 801 && id <= 806) ||
           (id >= 811 && id <= 816);
}

bool LevelCheck::IsCreatorQueueId(int32_t id) {
    return IsBoardChipId(id) || (id >= 801 && id <= 806);
}

// For 203 the colour is 2 and the hits 3, which passes. 200 fails for having no hits and 701
// because there is no colour 7.
bool LevelCheck::IsJellyBlobLevel(int32_t value) {
    return value == 0 || (IsColour(value / 100) && value % 100 >= 1 && value % 100 <= 3);
}

std::vector<LevelCheck::Problem> LevelCheck::Run(const LevelDefinition& level) {
    Problems problems;
    const int32_t dim = level.boardDim;
    // A size out of range is noted but does not stop the run. The grids are still compared with
    // the size as given, so they may add no complaint if they agree with it.
    if (dim < kMinBoardDim || dim > kMaxBoardDim) {
        Add(problems, "boardDim",
            "boardDim is " + std::to_string(dim) + ", outside " + std::to_string(kMinBoardDim) +
                ".." + std::to_string(kMaxBoardDim));
    }
    CheckGrid(problems, "isTile", level.isTile, dim);
    CheckGrid(problems, "chipCreator", level.chipCreator, dim);
    CheckGrid(problems, "fruitsCatcher", level.fruitsCatcher, dim);
    CheckGrid(problems, "grass", level.grass, dim);
    CheckGrid(problems, "monsterTile", level.monsterTile, dim);
    CheckGrid(problems, "greenTile", level.greenTile, dim);
    // The cell type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function. The layer grids below need no such help, since LayerLevel already returns
    // that type.
    CheckGrid<int32_t>(problems, "chipId", level.chipId, dim, [](const int32_t& id) {
        return IsLevelChipId(id) ? std::string() : "is " + std::to_string(id) + ", not a chip kind";
    });
    CheckGrid(problems, "gooLevel", level.gooLevel, dim, LayerLevel());
    CheckGrid(problems, "boxLevel", level.boxLevel, dim, LayerLevel());
    CheckGrid(problems, "stoneLevel", level.stoneLevel, dim, LayerLevel());
    CheckGrid(problems, "chainLevel", level.chainLevel, dim, LayerLevel());
    CheckGrid<int32_t>(problems, "jellyBlobLevel", level.jellyBlobLevel, dim, [](const int32_t& v) {
        return IsJellyBlobLevel(v)
                   ? std::string()
                   : "is " + std::to_string(v) + ", not 0 or colour (1..6) x 100 + hits (1..3)";
    });
    using Queue = std::optional<std::vector<int32_t>>;
    CheckGrid<Queue>(problems, "creatorQueue", level.creatorQueue, dim, [](const Queue& queue) {
        // A cell with no list is fine, and so is an empty list, which passes through the loop
        // untouched.
        if (!queue) {
            return std::string();
        }
        for (size_t i = 0; i < queue->size(); ++i) {
            if (!IsCreatorQueueId((*queue)[i])) {
                return "entry " + std::to_string(i) + " is " + std::to_string((*queue)[i]) +
                       ", not a chip kind a creator can emit";
            }
        }
        return std::string();
    });

    if (level.availableChips.empty()) {
        Add(problems, "availableChips", "availableChips is empty: random chips have no colour");
    }
    // With an empty list this loop does nothing, so the message above stays the only one for the
    // field.
    for (size_t i = 0; i < level.availableChips.size(); ++i) {
        if (!IsColour(level.availableChips[i])) {
            Add(problems, "availableChips",
                "availableChips[" + std::to_string(i) + "] is " +
                    std::to_string(level.availableChips[i]) + ", not a colour 1..6");
            break;
        }
    }
    CheckObjectives(problems, level);
    if (level.star3 <= 0) {
        Add(problems, "star3", "star3 is " + std::to_string(level.star3) + ", not above 0");
    }
    const std::pair<const char*, float> chances[] = {
        {"bushPropability", level.bushPropability},
        {"mushroomsPropability", level.mushroomsPropability},
        {"thiefsPropability", level.thiefsPropability},
    };
    // Each chance is a field of its own, so there is no break here and up to three messages can be
    // added.
    for (const auto& [field, p] : chances) {
        if (!IsChance(p)) {
            Add(problems, field,
                std::string(field) + " is " + FloatText(p) + ", not a chance from 0 to 1");
        }
    }
    CheckMonster(problems, level);
    return problems;
}

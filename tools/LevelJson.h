#pragma once

#include <nlohmann/json.hpp>

#include "engine/io/Result.h"
#include "level/LevelFile.h"

// The JSON form of a level file, in which the packaged levels are written and reviewed
// (data/LevelsSource/level<n>.json, turned into data/Levels/level<n>.bytes by
// `quillmere-data level-from-json`):
//
//     {
//       "boardDim": 8,
//       "isTile": [[true, true, ...], ...],          // the six bool grids: rows of true/false
//       "chipId": [[-1, -1, 0, ...], ...],            // the six int grids: rows of numbers
//       "creatorQueue": [[null, [1, 801], ...], ...], // rows of null (no list) or lists
//       "availableChips": [1, 2, 3, 4],
//       "objective1": [1001, 5000], "objective2": [0, 0], "objective3": [0, 0],
//       "moves": 20, "star1": 1000, "star2": 2000, "star3": 3000,
//       "shortFinisher": false, ..., "haveMonster": false,
//       "bushPropability": 0.1, ...,                  // "NaN", "Infinity", "-Infinity" as text
//       "thiefsParams": [0, 0], "monsterParams": [0, 0, 0, 0, 0, 0, 0]
//     }
//
// - The 33 members of the level file by name; grids are [row][column], row 0 at the top. A
//   member left out takes the value of a new level of that size (false, 0, no list); boardDim
//   is required, and an unknown member is an error. Comments (// and /* */) are allowed.
// - Our writer lays out every list as one filled by adding its items one by one (capacity 0 when
//   empty, else 4 doubling as needed; _version = the item count). A file whose list differs keeps
//   it in "_lists", so that the file comes back byte for byte:
//       "_lists": {"availableChips": {"capacity": 8, "version": 11},
//                  "creatorQueue": [{"cell": [3, 4], "capacity": 4, "version": 2}]}
// - "_library": the library the file names, only when it is not the game's own.
class LevelJson {
public:
    static nlohmann::ordered_json ToJson(const LevelFile& file);
    // Checks the form (names, types, rectangular grids), not whether the level is playable.
    static engine::Result<LevelFile> FromJson(const nlohmann::ordered_json& json);
};

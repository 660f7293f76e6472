#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/DataFolder.h"
#include "engine/io/Result.h"
#include "engine/time/DateTime.h"

// Copies of a state file kept beside it for a look later, when the game could not use the file
// as it stood: `name` + `kind` + the local time as "yyyyMMdd-HHmmss" ("/profile1.dat.damaged-
// 20240305-143000"), with "-2", "-3"... when that second already has a copy of that kind.
//
// A few copies of each kind are kept. When there are more, the smallest go first, the oldest of
// equal size before the newer ones: a copy is never deleted to make room for a smaller one, so
// the copy that held the player's real progress outlives any number of damaged fresh starts
// after it.
namespace StateFileCopies {

constexpr std::string_view kDamaged = ".damaged-";
constexpr std::string_view kBeforeRepair = ".before-repair-";
constexpr size_t kKeptPerKind = 5;

// A name for a new copy of `name` no copy has yet.
std::string FreeName(const engine::DataFolder& folder, std::string_view name, std::string_view kind,
                     engine::DateTime now);

// Brings the copies of that kind down to kKeptPerKind; true when the copy `newest` is still
// there afterwards.
bool Trim(const engine::DataFolder& folder, std::string_view name, std::string_view kind,
          std::string_view newest);

// Writes `content` as a new copy of that kind and trims the copies; returns the copy's name, or
// why there is none.
engine::Result<std::string> Keep(engine::DataFolder& folder, std::string_view name,
                                 std::string_view kind, std::span<const uint8_t> content,
                                 engine::DateTime now);

}  // namespace StateFileCopies

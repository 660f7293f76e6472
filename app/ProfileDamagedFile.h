#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/DataFolder.h"
#include "engine/io/Result.h"
#include "engine/time/DateTime.h"

// Moves a state file that cannot be read out of the way, so that a fresh one can be saved
// without destroying what the player had: it becomes `name` + ".damaged-" + `now` as
// "yyyyMMdd-HHmmss" (numbered when that second has one already). A few such copies are kept,
// the larger ones longest (see StateFileCopies), so a second damaged start never costs the copy
// that held the player's real progress. When the file cannot be renamed, the `content` that was
// read from it is written under that name instead (nothing is copied when `content` is empty:
// then there was nothing that could be read).
//
// Returns the name the copy has, or why there is none.
engine::Result<std::string> MoveDamagedFileAside(engine::DataFolder& folder, std::string_view name,
                                                 std::span<const uint8_t> content,
                                                 engine::DateTime now);

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nrbf/NrbfResult.h"
#include "level/LevelDefinition.h"

// A level file: one LevelDefinition as an MS-NRBF stream, read and written the way the level
// editor's serialiser lays it out. Besides the record it keeps the little a file says that the
// record does not (how its lists were grown, the library it names), so that a file read and
// written again comes back byte for byte.
struct LevelFile {
    // What a stored list records beyond its items.
    struct ListLayout {
        int32_t capacity = 0;
        int32_t version = 0;

        // The layout of a list filled by adding its items one by one: capacity 0 when empty,
        // else 4 doubling as needed; one version per item.
        static ListLayout GrownByAdd(size_t count);
        bool operator==(const ListLayout&) const = default;
    };
    using Cell = std::pair<int32_t, int32_t>;  // row, column

    LevelDefinition level;
    // Only the lists not laid out as GrownByAdd for their item count; every other list is
    // written that way.
    std::optional<ListLayout> availableChipsLayout;
    std::map<Cell, ListLayout> creatorQueueLayouts;
    // The library the file names when it is not the game's own; empty for the game's own.
    std::string library;

    static constexpr std::string_view kClassName = "LevelDefinition";
    // The library the game's own records are written with, a setting of the build.
    static constexpr std::string_view kGameLibrary = QUILLMERE_SERIALIZATION_LIBRARY;

    // Members are found by name; the library name is not checked. Refuses a stream without a
    // LevelDefinition root, a member that is missing or of another type, and a list that is not
    // a well-formed list of Int32. Values are not judged here (see LevelCheck).
    static engine::nrbf::Result<LevelFile> Read(std::span<const uint8_t> bytes);
    engine::nrbf::Result<std::vector<uint8_t>> Write() const;

    bool operator==(const LevelFile&) const = default;
};

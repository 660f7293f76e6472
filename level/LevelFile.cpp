/*
 * Takes capacity and version from the engine's list shape, so both share one growth rule.
 */
#include "level/LevelFile.h"

#include "engine/nrbf/NrbfList.h"

LevelFile::ListLayout LevelFile::ListLayout::GrownByAdd(size_t count) {
    const engine::nrbf::ListShape shape = engine::nrbf::ListShape::GrownByAdd(count);
    return {shape.capacity, shape.version};
}

#pragma once

#include <cstddef>

namespace engine::nrbf {

// Bounds that keep a damaged or hostile file from costing more than a refusal. The reader
// refuses a stream past them and the writer refuses to write one, so that nothing the game
// saves is a file it would refuse to load. The game's largest file (the profile) needs a few
// thousand objects and values.
struct Limits {
    size_t maxObjects = size_t{1} << 20;
    size_t maxValues = size_t{1} << 22;  // class members and array elements together
    int maxDepth = 64;                   // records nested inside member values or elements
};

// The reader's name for them, from before the writer kept to them too.
using ReaderLimits = Limits;

}  // namespace engine::nrbf

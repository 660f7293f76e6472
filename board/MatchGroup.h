#pragma once

#include <vector>

#include "common/VectorGeneric2.h"

// One group of 4-connected matched cells of one colour, as the flood fill visited them. It
// earns one points caption and spreads green tiles when one of its cells is green.
struct MatchGroup {
    std::vector<VectorGeneric2<int>> list;
    int id = 0;
    bool haveGreenTile = false;

    MatchGroup() = default;
    explicit MatchGroup(int colour) : id(colour) {}
};

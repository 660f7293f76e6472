#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/VectorGeneric2.h"

// One recorded swap of the developer autoplayer: two cells (row, column) and how long to wait
// before swapping them, in milliseconds.
struct AutoplayerQueueElement {
    VectorGeneric2<int> tile1;
    VectorGeneric2<int> tile2;
    int delay = 0;
};

// A recorded game of one level that the developer autoplay replays swap by swap; packaged as
// "AutoplayerQueue/AutoplayerQueue<level>".
struct AutoplayerQueue {
    std::vector<AutoplayerQueueElement> queue;

    // The element at `index`, or none past the end of the list.
    std::optional<AutoplayerQueueElement> Get(int index) const {
        if (index < 0 || index >= static_cast<int>(queue.size())) {
            return std::nullopt;
        }
        return queue[static_cast<size_t>(index)];
    }

    static std::string PathFor(int levelNumber) {
        return "AutoplayerQueue/AutoplayerQueue" + std::to_string(levelNumber);
    }

    // The packaged list of a level, a JSON file
    //     {"queue": [{"tile1": [row, column], "tile2": [row, column], "delay": ms}, ...]}
    // or none (logged) when the level has none or it cannot be read.
    static std::optional<AutoplayerQueue> Load(int levelNumber);
    static std::optional<AutoplayerQueue> Parse(std::string_view json, std::string& error);
};

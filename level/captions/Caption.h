#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class TextLabel;
}

// The praise word over the board after a big move: the six words in turn, from one caption
// to the next and from one level to the next. It removes itself 2 s after it appears.
class Caption : public engine::Behaviour {
public:
    // The word the next caption shows; it starts at 0 with the program.
    static int index;

    // Every text shows the same word (a shadow and its face, say).
    std::vector<engine::Ref<engine::TextLabel>> texts;

protected:
    void Created() override;
};

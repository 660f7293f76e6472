#pragma once

#include "engine/render/TextLabel.h"

namespace engine::sdl {

// Where a text's anchor sits along its width: 0 left edge, 1 centre, 2 right edge. Lines
// inside a block line up the same way.
inline int TextColumn(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return 0;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return 2;
        default:
            return 1;
    }
}

// Where a text's anchor sits along its height: 0 top, 1 middle, 2 bottom.
inline int TextRow(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return 0;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return 2;
        default:
            return 1;
    }
}

}  // namespace engine::sdl

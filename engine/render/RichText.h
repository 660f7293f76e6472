#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    int size = 0;

    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood tags: <color=#RRGGBB>, <color=#RRGGBBAA> and a few
// colour names (black, white, red, green, blue, yellow, orange, grey), closed by </color>;
// <b> ... </b>; <size=N> ... </size> with N from 1 to 999. Tags nest, and a tag left open runs
// to the end. Anything that is not a well-formed tag, or a closing tag with nothing open to
// close, is shown as the text it is. Adjacent runs of the same style are merged and empty
// runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor = Color::White(),
                                   int baseSize = 0, bool baseBold = false);

// The text with the understood tags taken out, as the player reads it.
std::string PlainText(std::string_view text);

}  // namespace engine

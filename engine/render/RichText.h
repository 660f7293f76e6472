#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One stretch of text drawn in one style, or one inline sprite (no text, `sprite` its place
// in the label's sprite list).
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    int size = 0;
    int sprite = -1;

    bool operator==(const TextRun&) const = default;
};

// Which tags a text understands beyond the styles.
struct RichTextTags {
    // <sprite=N> (N from 0 to 999): the label's sprite number N inline, at the line's height.
    // Interface texts have sprite lists; world labels show the tag as text.
    bool sprites = false;
    // Style tags at all. Off, the whole text is one run as it stands, tags and all: what a
    // player typed is shown as typed, never read as markup.
    bool styles = true;
};

// Splits rich text into runs. Understood tags: <color=#RRGGBB>, <color=#RRGGBBAA> and a few
// colour names (black, white, red, green, blue, yellow, orange, grey), and the short forms
// <#RRGGBB> and <#RRGGBBAA>, closed by </color>;
// <b> ... </b>; <size=N> ... </size> with N from 1 to 999. Tags nest, and a tag left open runs
// to the end. Anything that is not a well-formed tag, or a closing tag with nothing open to
// close, is shown as the text it is. Adjacent runs of the same style are merged and empty
// runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor = Color::White(),
                                   int baseSize = 0, bool baseBold = false, RichTextTags tags = {});

// The text with the understood tags taken out, as the player reads it.
std::string PlainText(std::string_view text);

}  // namespace engine

/*
 * Turns the markup into styled runs and, by joining those runs' strings in order, into plain text.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

std::vector<TextRun> Text::Runs() const {
    return ParseRichText(text_, Color::White(), fontSize_, false, RichTextTags{true, richText_});
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : Runs()) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine::ui

/*
 * Shows a message broken into lines by character count and, on closing, switches the window behind
 * it back on.
 */
#include "meta/windows/WindowInfo.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/ui/WindowOpening.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

// Whole words to a line, each line as long as fits in `width` characters (a longer word
// stands on its own line).
std::string BreakIntoLines(const std::string& text, size_t width) {
    if (width == 0) {
        return text;
    }
    std::string broken;
    size_t lineLength = 0;
    size_t at = 0;
    while (at < text.size()) {
        // The last word has no space after it, so find returns npos and min turns that into the
        // text's end.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word(text.data() + at, end - at);
        if (!word.empty()) {
            // The extra 1 is the joining space: at width 10, "hello world" needs 5 + 1 + 5 = 11
            // and breaks.
            if (lineLength > 0 && lineLength + 1 + word.size() > width) {
                broken += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                broken += ' ';
                ++lineLength;
            }
            broken += word;
            lineLength += word.size();
        }
        at = end + 1;
    }
    return broken;
}

}  // namespace

void WindowInfo::SetText(std::string message) {
    message_ = std::move(message);
    if (engine::ui::Text* label = text.get()) {
        label->SetText(
            BreakIntoLines(message_, static_cast<size_t>(std::max(charactersPerLine, 0))));
    }
}

void WindowInfo::CloseClicked() {
    if (closeing) {
        return;
    }
    Close();
    if (engine::GameObject* back = backWindow.get()) {
        SwitchOnAfresh(*back);
    }
    // Forgotten after one use, so a later closing does not bring back a window from an earlier
    // opening.
    backWindow = nullptr;
}

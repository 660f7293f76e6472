#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The words of a tutorial balloon, on the object of the balloon's text label: a tip's text
// broken into lines that fill the balloon's writing area, written as large as the area allows
// between the largest and the smallest line height. The game's font takes about 0.6 of a line's
// height per letter, which is what the lines are measured by.
class BalloonLabel : public engine::Component {
public:
    // Width and height of the writing area, and the line heights, in the units of the label's
    // parent.
    engine::Vector2 area{3.6f, 1.5f};
    float largestLineHeight = 0.3f;
    float smallestLineHeight = 0.18f;

    static constexpr float kLetterWidth = 0.6f;  // of a line's height
    static constexpr float kLineSpacing = 1.2f;  // from one line to the next, over its height

    // Breaks the text into lines, writes it into the label beside this and scales the label to
    // the line height chosen.
    void Write(const std::string& text);
    float lineHeight() const { return lineHeight_; }

    // The words in lines of at most `letters` letters (a longer word stands alone on its
    // line); letters, not bytes, are counted.
    static std::vector<std::string> Wrap(std::string_view text, size_t letters);

private:
    float lineHeight_ = 0.0f;
};

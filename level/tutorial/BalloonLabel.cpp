/*
 * Fits a text into the writing area by trial: it wraps the words at the largest line height, adds
 * up the lines and tries again a tenth smaller while they stand too tall. The wrap is redone at
 * each size because smaller letters leave room for more of them on a line. The size is then
 * reached by scaling the object, with the label's font size left as it is.
 */
#include "level/tutorial/BalloonLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"

namespace {

// A label's line is its font size over 96 world units high at scale 1.
constexpr float kFontPixelsPerUnit = 96.0f;
// Each try writes the lines this much smaller.
constexpr float kShrink = 0.9f;

// Skips UTF-8 continuation bytes, whose top two bits are 10, so a two-byte "é" counts as one
// letter.
size_t Letters(std::string_view word) {
    return static_cast<size_t>(std::count_if(word.begin(), word.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

}  // namespace

std::vector<std::string> BalloonLabel::Wrap(std::string_view text, size_t letters) {
    std::vector<std::string> lines;
    std::string line;
    size_t lineLetters = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        // Without a further space `find` gives the largest size_t, which `min` turns into the end
        // of the text.
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        const size_t wordLetters = Letters(word);
        // The 1 is the joining space: "hello" and "world" need 11 letters and break at a limit of
        // 10. The test for an empty line keeps an overlong word from pushing out a blank line
        // first.
        if (!line.empty() && lineLetters + 1 + wordLetters > letters) {
            lines.push_back(std::move(line));
            line.clear();
            lineLetters = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++lineLetters;
        }
        line += word;
        lineLetters += wordLetters;
        at = end;
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

void BalloonLabel::Write(const std::string& text) {
    std::vector<std::string> lines;
    float height = largestLineHeight;
    for (;;) {
        // At a line height of 0.27 a width of 3.6 holds 3.6 / 0.162 = 22.2, so 22 letters. The
        // lower bound of 1 covers an area narrower than a letter.
        const auto letters =
            static_cast<size_t>(std::max(1.0f, std::floor(area.x / (height * kLetterWidth))));
        lines = Wrap(text, letters);
        const float needed = static_cast<float>(lines.size()) * height * kLineSpacing;
        // The loop stops before a step that would fall below the smallest height. With the
        // defaults the sizes run 0.3, 0.27, 0.243, 0.219 and 0.197, and a text too tall even then
        // is written at 0.197 and runs over the area.
        if (needed <= area.y || height * kShrink < smallestLineHeight) {
            break;
        }
        height *= kShrink;
    }
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) {
            joined += '\n';
        }
        joined += line;
    }
    lineHeight_ = height;
    auto* label = gameObject().GetComponent<engine::TextLabel>();
    if (label == nullptr) {
        return;
    }
    label->SetText(joined);
    // A font size of 48 is 0.5 units high at scale 1, so a line height of 0.27 needs a scale of
    // 0.54.
    transform().SetLocalScale(height /
                              (static_cast<float>(label->fontSize()) / kFontPixelsPerUnit));
}

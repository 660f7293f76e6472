/*
 * Keeps a target apart from the number shown: Set moves only the target, and Update steps toward
 * it and redraws until they match. With a step of 50, going from 0 to 120 shows 50, 100, 120.
 */
#include "level/display/PointsLabel.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/TextLabel.h"

void PointsLabel::Set(int count) {
    realValue = count;
}

void PointsLabel::SetImmediately(int count) {
    realValue = count;
    actValue = count;
    Show();
}

std::string PointsLabel::Format(int value, int chars) {
    std::string digits = std::to_string(value);
    // A negative width counts as 0, which gives an empty string.
    const auto width = static_cast<size_t>(std::max(chars, 0));
    // With 6 chars, 42 becomes 000042 and 1234567 becomes 999999.
    if (digits.size() > width) {
        return std::string(width, '9');
    }
    return std::string(width - digits.size(), '0') + digits;
}

void PointsLabel::Update() {
    if (actValue == realValue) {
        return;
    }
    // Counted in 64 bits: a step past the largest int would wrap.
    actValue =
        static_cast<int>(std::min<int64_t>(realValue, static_cast<int64_t>(actValue) + step));
    Show();
}

void PointsLabel::Show() {
    if (engine::TextLabel* label = text.get()) {
        label->SetText(Format(actValue, prefferedChars));
    }
}

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RichText.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text drawn at its object's world transform (captions, counters, window texts). The
// text may hold rich-text tags (see ParseRichText); headless it is only state. A vertical
// gradient, when set, colours every line from `top` at its top to `bottom` at its bottom
// (multiplied with the colour; channels above 1 draw at full). The window backend writes a
// label's look into its picture once, so a caption that keeps its text and colours costs
// nothing more from frame to frame.
class TextLabel : public Component {
public:
    struct Gradient {
        Color top;
        Color bottom;
        bool operator==(const Gradient&) const = default;
    };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Colour of the text outside colour tags.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    const std::optional<Gradient>& gradient() const { return gradient_; }
    void SetGradient(Color top, Color bottom) { gradient_ = Gradient{top, bottom}; }
    void ClearGradient() { gradient_.reset(); }

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }

    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool visible() const;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The text as styled runs, starting from this label's colour and size.
    std::vector<TextRun> Runs() const { return ParseRichText(text_, color_, fontSize_); }
    // The text without its tags.
    std::string PlainText() const { return engine::PlainText(text_); }

private:
    std::string text_;
    Color color_ = Color::White();
    std::optional<Gradient> gradient_;
    int fontSize_ = 32;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool enabled_ = true;
    int sortingOrder_ = 0;
};

}  // namespace engine

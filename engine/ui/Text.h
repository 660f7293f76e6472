#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text over the widget's rectangle, placed in it by its alignment. The text is rich text
// (ParseRichText) that also understands <sprite=N>: the label's sprite number N drawn inline,
// as high as the line (the shop's coin in its balance). The font size is the line height in
// reference pixels. A vertical gradient, when set, colours every line from `top` at its top
// to `bottom` at its bottom (multiplied with the colour; channels above 1 draw at full).
// Headless it is only state; the window backend draws it.
class Text : public Graphic {
public:
    struct Gradient {
        Color top;
        Color bottom;
        bool operator==(const Gradient&) const = default;
    };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }

    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    // Whether the text's tags are read (the default); off, it shows exactly as it stands (a
    // text the player typed).
    bool richText() const { return richText_; }
    void SetRichText(bool richText) { richText_ = richText; }

    const std::optional<Gradient>& gradient() const { return gradient_; }
    void SetGradient(Color top, Color bottom) { gradient_ = Gradient{top, bottom}; }
    void ClearGradient() { gradient_.reset(); }

    // Packaged sprite paths, as Image takes, for the <sprite=N> tags.
    const std::vector<std::string>& sprites() const { return sprites_; }
    void SetSprites(std::vector<std::string> sprites) { sprites_ = std::move(sprites); }

    // The text as styled runs and inline sprites, from white (the colour is the draw's) at
    // the font size.
    std::vector<TextRun> Runs() const;
    // The text without its tags (inline sprites leave nothing).
    std::string PlainText() const;

private:
    std::string text_;
    int fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool richText_ = true;
    std::optional<Gradient> gradient_;
    std::vector<std::string> sprites_;
};

}  // namespace engine::ui

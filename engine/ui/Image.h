#pragma once

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture over the widget's rectangle: a packaged sprite (a path as SpriteRenderer takes;
// empty is a plain rectangle of the colour), stretched (Simple), drawn in nine slices whose
// borders keep their size (Sliced), or filled to a fraction (Filled). Headless it is only
// state; the window backend draws it.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Nine-slice borders in the sprite's pixels, drawn at that many reference pixels.
    struct Border {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool operator==(const Border&) const = default;
    };

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }

    // The picture keeps its own width-to-height ratio inside the rectangle (Simple and
    // Filled), centred.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    Border border() const { return border_; }
    void SetBorder(Border border) { border_ = border; }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360
    // 0 bottom, 1 right, 2 top, 3 left of the centre.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = std::clamp(origin, 0, 3); }
    // Radial fills run clockwise from their origin unless this is off.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // 0 shows nothing, 1 the whole picture; clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    Border border_;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui

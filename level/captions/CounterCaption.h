#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
class TextLabel;
}  // namespace engine

// The countdown over the board while it reshuffles itself again and again without a move:
// 5 down to 1, then the level ends. Each digit has its own two colours, one above the other.
class CounterCaption : public engine::Behaviour {
public:
    static inline constexpr const char* kFadeOutClip = "counterCaptionFadeOut";

    // The digit and its colours; a number without colours of its own is drawn in none.
    void Set(int number);
    void FadeOut();

    int number() const { return number_; }
    // The colour at the top of the digit and the one at its foot. A channel may be above 1
    // (the green foot); it is drawn at full intensity.
    engine::Color gradientTop() const { return top_; }
    engine::Color gradientBottom() const { return bottom_; }

    // Found among the children when the caption is created.
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::Animation> animation;

protected:
    void Created() override;

private:
    int number_ = 0;
    engine::Color top_ = engine::Color::Clear();
    engine::Color bottom_ = engine::Color::Clear();
};

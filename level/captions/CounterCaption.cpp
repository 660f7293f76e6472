/*
 * Shows one countdown digit at a time: Created finds the label and the animation among the
 * children, Set looks up the digit's gradient and writes both to the label, and FadeOut plays the
 * clip that takes it away. The number and colours are stored even without a label, so the getters
 * still answer.
 */
#include "level/captions/CounterCaption.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/TextLabel.h"
#include "level/ColourChannels.h"

namespace {

struct DigitColours {
    int number;
    float top[3];
    float bottom[3];
};

// Channels out of 255.
constexpr DigitColours kDigitColours[] = {
    {5, {127, 238, 253}, {0, 136, 255}},  // blue
    {4, {201, 253, 175}, {72, 291, 2}},   // green
    {3, {255, 255, 214}, {255, 234, 0}},  // yellow
    {2, {255, 225, 197}, {255, 125, 0}},  // orange
    {1, {240, 173, 173}, {231, 3, 3}},    // red
};

}  // namespace

void CounterCaption::Created() {
    text = gameObject().GetComponentInChildren<engine::TextLabel>(true);
    animation = gameObject().GetComponentInChildren<engine::Animation>(true);
}

void CounterCaption::Set(int number) {
    number_ = number;
    // Cleared first, so a number with no row in the table does not keep the previous digit's
    // colours.
    top_ = engine::Color::Clear();
    bottom_ = engine::Color::Clear();
    for (const DigitColours& colours : kDigitColours) {
        if (colours.number == number) {
            top_ = FromChannels(colours.top);
            // Channels are not capped: the green foot's 291 out of 255 is about 1.14.
            bottom_ = FromChannels(colours.bottom);
        }
    }
    if (engine::TextLabel* label = text.get()) {
        label->SetText(std::to_string(number));
        // The gradient is the digit's colour; the label's own stays white for the fade-out
        // to take down.
        label->SetGradient(top_, bottom_);
    }
}

void CounterCaption::FadeOut() {
    if (engine::Animation* clip = animation.get()) {
        clip->Play(kFadeOutClip);
    }
}

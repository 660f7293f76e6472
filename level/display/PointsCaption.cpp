#include "level/display/PointsCaption.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/TextLabel.h"
#include "level/ColourChannels.h"

namespace {

struct ChipColours {
    int chipId;
    float top[3];
    float bottom[3];
};

// Channels out of 255; a channel above 255 draws at full.
constexpr ChipColours kChipColours[] = {
    {1, {255, 255, 214}, {255, 234, 0}},      // yellow
    {502, {255, 255, 214}, {255, 234, 0}},    // coin
    {2, {255, 225, 197}, {255, 125, 0}},      // orange
    {3, {240, 173, 173}, {231, 3, 3}},        // red
    {4, {255, 196, 248}, {255, 0, 206}},      // violet
    {5, {127, 238, 253}, {0, 136, 255}},      // blue
    {6, {201, 253, 175}, {72, 291, 2}},       // green
    {7, {255, 255, 255}, {160, 160, 160}},    // hedgehog: white to grey
    {401, {264, 253, 155}, {255, 118, 118}},  // rainbow
};

}  // namespace

PointsCaption::Colours PointsCaption::ColoursFor(int chipId) {
    for (const ChipColours& colours : kChipColours) {
        if (colours.chipId == chipId) {
            return {FromChannels(colours.top), FromChannels(colours.bottom)};
        }
    }
    return {engine::Color::Clear(), engine::Color::Clear()};
}

void PointsCaption::Created() {
    if (!animation) {
        animation = gameObject().GetComponentInChildren<engine::Animation>(true);
    }
    if (!text) {
        text = gameObject().GetComponentInChildren<engine::TextLabel>(true);
    }
}

void PointsCaption::Prepare(const std::string& value, int chipId) {
    engine::TextLabel* label = text.get();
    if (label == nullptr) {
        return;
    }
    const Colours colours = ColoursFor(chipId);
    // The label's colour stays white: the gradient is the caption's colour, and the rising
    // clip fades the label's alpha.
    label->SetGradient(colours.top, colours.bottom);
    label->SetText(value);
}

void PointsCaption::Update() {
    if (gameObject().destroyRequested()) {
        return;
    }
    if (!animation || !animation->isPlaying()) {
        engine().Destroy(&gameObject());
    }
}

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class TextLabel;
}

// The level's points as a six-digit number that counts up to the points earned, 50 a frame.
class PointsLabel : public engine::Behaviour {
public:
    // A new target, counted up to over the next frames (a lower one shows at once).
    void Set(int count);
    // Shown and target at once.
    void SetImmediately(int count);

    // The number as shown: padded with zeros to `chars` digits; all nines when it has more.
    static std::string Format(int value, int chars);

    engine::Ref<engine::TextLabel> text;
    int actValue = 0;
    // The level controller writes the target here as points come in.
    int realValue = 0;
    int prefferedChars = 6;
    int step = 50;

protected:
    void Update() override;

private:
    void Show();
};

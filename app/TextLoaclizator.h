#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Puts the text label on its object into the display language when the object is made:
// with the label's own text as the key, or with `tag` when `useTag` is set.
class TextLoaclizator : public engine::Behaviour {
public:
    bool useTag = false;
    std::string tag;

protected:
    void Created() override;
};

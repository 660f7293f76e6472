#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class SpriteRenderer;
}

// A flip-book on a sprite: the pictures of `sprites` one after the other, `speed` seconds
// each, round and round while the object is on.
class SpriteAnimation : public engine::Behaviour {
public:
    float speed = 0.0f;                                  // seconds per picture
    std::vector<std::string> sprites;                    // packaged image paths, in showing order
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // taken from its object
    int32_t actSprite = 0;                               // index of the picture shown

protected:
    void Created() override;
    // Shows the first picture at once, then goes on from the index it stopped at: a flip-book
    // switched off and on again does not start over after its first picture.
    void OnEnable() override;

private:
    engine::Routine Animate();
    void Show(int32_t index);
};

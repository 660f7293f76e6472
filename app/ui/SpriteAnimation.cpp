/*
 * Flips through the pictures with a routine that starts each time the object is switched on.
 */
#include "app/ui/SpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void SpriteAnimation::Created() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void SpriteAnimation::OnEnable() {
    // Nothing to flip through: the renderer keeps the picture it has.
    if (sprites.empty()) {
        return;
    }
    // Only the picture goes back to the first, not actSprite: stopped at index 2 of 5, it shows 0,
    // then 3, 4, 0.
    Show(0);
    StartRoutine(Animate());
}

engine::Routine SpriteAnimation::Animate() {
    for (;;) {
        co_await engine::WaitSeconds(speed);
        // Checked after every wait, as the list is public and may have been emptied meanwhile;
        // Show indexes it without a test.
        if (sprites.empty()) {
            co_return;
        }
        ++actSprite;
        if (actSprite < 0 || actSprite >= static_cast<int32_t>(sprites.size())) {
            actSprite = 0;
        }
        Show(actSprite);
    }
}

void SpriteAnimation::Show(int32_t index) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) {
        renderer->SetSprite(sprites[static_cast<size_t>(index)]);
    }
}

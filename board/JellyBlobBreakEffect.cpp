/*
 * Gives the break effect the look of the blob that was hit and then plays two progress values over
 * it. per[0] falls and fades the blob's sprite, while per[1] rises and is bent through a sine, so
 * that glow and size go up and come back. SetColor leaves the look unchanged for an id or level
 * outside its range.
 */
#include "board/JellyBlobBreakEffect.h"

#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void JellyBlobBreakEffect::SetColor(int id, int level) {
    const Sprites* sprites = nullptr;
    switch (id) {
        case 1:
            sprites = &yellow;
            break;
        case 2:
            sprites = &orange;
            break;
        case 3:
            sprites = &red;
            break;
        case 4:
            sprites = &voilet;
            break;
        case 5:
            sprites = &blue;
            break;
        case 6:
            sprites = &green;
            break;
        default:
            return;
    }
    engine::SpriteRenderer* renderer = sprite.get();
    if (renderer == nullptr || level < 1 || level > 3) {
        return;
    }
    renderer->SetSprite((*sprites)[static_cast<size_t>(level - 1)]);
    engine::Color tint = glowColor[static_cast<size_t>(id - 1)];
    // The table's alpha is overridden so the sprite begins opaque; Update fades it from there
    // through per[0].
    tint.a = 1.0f;
    renderer->SetColor(tint);
}

void JellyBlobBreakEffect::Update() {
    per[0] = Library::UpdatePer(per[0], 0.0f, 0.035f);
    per[1] = Library::UpdatePer(per[1], 1.0f, 0.05f);
    // At per[1] 0.5 the sine is 1, giving a glow alpha of 0.5 and a scale of 1.2; at both ends it
    // is 0 and the scale is 1.
    const float swell = std::sin(std::numbers::pi_v<float> * per[1]);
    if (engine::SpriteRenderer* renderer = sprite.get()) {
        renderer->SetAlpha(per[0]);
    }
    if (engine::SpriteRenderer* renderer = glow.get()) {
        renderer->SetColor({1.0f, 1.0f, 1.0f, 0.5f * swell});
    }
    if (engine::GameObject* object = container.get()) {
        object->transform().SetLocalScale({1.0f + 0.2f * swell, 1.0f + 0.2f * swell, 1.0f});
    }
}

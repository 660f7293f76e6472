#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// The flash of a jelly blob losing a hit point: the broken blob fades while its glow swells
// and shrinks. It only shows what the tile has done; the tile removes it after 2 s.
class JellyBlobBreakEffect : public engine::Behaviour {
public:
    using Sprites = std::array<std::string, 3>;  // one per hit point 1..3

    // `id` is the blob's colour 1..6, `level` its hit points before the break.
    void SetColor(int id, int level);

    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::SpriteRenderer> glow;
    engine::Ref<engine::GameObject> container;
    Sprites yellow, orange, red, voilet, green, blue;
    std::array<engine::Color, 6> glowColor{};
    std::array<float, 2> per{1.0f, 0.0f};

protected:
    void Update() override;
};

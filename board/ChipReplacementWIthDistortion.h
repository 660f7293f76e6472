#pragma once

#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// The clonner's recolouring of one chip: the old chip dissolves through a distortion while
// the new one forms in front of it and the picture swells once. After 1300 ms it hands the
// cell back through its callback, once, and removes itself; the board then swaps the chip.
class ChipReplacementWIthDistortion : public engine::Behaviour {
public:
    using Callback = std::function<void(int r, int c)>;

    static constexpr int kChips = 13;

    // `id1` is the old chip's colour, `id2` the new one's (7 the hedgehog, which has no
    // mushroom form); `isMushroom` when the chip carries a mushroom.
    void Initialize(int r, int c, Callback callback, int id1, int id2, bool isMushroom);

    float noise = 25.0f;
    // 0..5 the chips of colours 1..6, 6 the hedgehog, 7..12 the mushroom chips of colours
    // 1..6; all hidden in the template.
    std::array<engine::Ref<engine::GameObject>, kChips> chips;
    std::array<engine::Color, kChips> glowColors{};
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::GameObject> container;
    float per = 0.0f;
    bool active = true;
    int r = 0;
    int c = 0;
    // The renderers whose own material copies the cross-fade drives; none until set.
    engine::Ref<engine::SpriteRenderer> material1;
    engine::Ref<engine::SpriteRenderer> material2;
    Callback callback;

protected:
    void Update() override;

private:
    // Shows chips[index] tinted for the glow and returns its renderer, or none for an index
    // outside the chips.
    engine::SpriteRenderer* ShowChip(int index);
};

/*
 * Cross-fades two chip pictures by driving a shader value on each, where 1 shows the chip whole
 * and 0 not at all. Initialize must come first, as it picks the two pictures, sets their starting
 * values and stores the cell and callback. Update then derives both fades and the swell from one
 * timer, per, and ends by reporting the cell and destroying the object.
 */
#include "board/ChipReplacementWIthDistortion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr int kDurationMs = 1300;
// The new chip stands just in front of the old one.
constexpr float kNewChipDepth = -0.1f;
}  // namespace

engine::SpriteRenderer* ChipReplacementWIthDistortion::ShowChip(int index) {
    if (index < 0 || index >= kChips) {
        return nullptr;
    }
    engine::GameObject* chip = chips[static_cast<size_t>(index)].get();
    if (chip == nullptr) {
        return nullptr;
    }
    chip->SetActive(true);
    auto* renderer = chip->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (renderer != nullptr) {
        renderer->SetColorParameter("_GlowColor", glowColors[static_cast<size_t>(index)]);
    }
    return renderer;
}

void ChipReplacementWIthDistortion::Initialize(int row, int column, Callback onEnd, int id1,
                                               int id2, bool isMushroom) {
    r = row;
    c = column;
    callback = std::move(onEnd);
    // Colour 3 uses index 2, or 9 with a mushroom. An old hedgehog, id 7, is not shown, so nothing
    // dissolves in that case.
    if (id1 < 7) {
        const int i = (isMushroom ? id1 + 7 : id1) - 1;
        material1 = ShowChip(i);
    }
    if (id2 <= 7) {
        // The hedgehog keeps index 6 even when a mushroom is set, because 7 + 7 - 1 = 13 would lie
        // outside the array.
        const int j = (isMushroom && id2 != 7 ? id2 + 7 : id2) - 1;
        if (engine::SpriteRenderer* renderer = ShowChip(j)) {
            material2 = renderer;
            engine::Transform& t = chips[static_cast<size_t>(j)]->transform();
            const engine::Vector3 p = t.localPosition();
            t.SetLocalPosition({p.x, p.y, kNewChipDepth});
            if (engine::ParticleSystem* system = particles.get()) {
                engine::Color color = glowColors[static_cast<size_t>(j)];
                color.a = 1.0f;
                system->settings().startColor = color;
            }
        }
    }
    if (engine::SpriteRenderer* old = material1.get()) {
        old->SetFloat("_Noise", noise);
        old->SetFloat("_Step", 1.0f);
    }
    if (engine::SpriteRenderer* fresh = material2.get()) {
        fresh->SetFloat("_Noise", noise);
        fresh->SetFloat("_Step", 0.0f);
    }
}

void ChipReplacementWIthDistortion::Update() {
    per = Library::UpdatePer(per, 1.0f, Library::TimeToPerStep(kDurationMs, 60.0f));
    // Runs from 0 to 1.25, so the two fades overlap: at per 0.5 it is 0.625, and both chips stand
    // at 0.375.
    const float p = 1.25f * per;
    // The old chip is gone by 80 %, the new one starts forming at 20 % and is whole at the end.
    if (engine::SpriteRenderer* old = material1.get()) {
        old->SetFloat("_Step", p <= 1.0f ? 1.0f - p : 0.0f);
    }
    if (engine::SpriteRenderer* fresh = material2.get()) {
        fresh->SetFloat("_Step", std::max(0.0f, p - 0.25f));
    }
    if (engine::GameObject* swell = container.get()) {
        // Half a sine wave over the first 75 % of the time: the scale peaks at 1.3 when per is
        // 0.375 and is back to 1 at 0.75.
        const float scale =
            per <= 0.75f ? 1.0f + 0.3f * std::sin(std::numbers::pi_v<float> * per / 0.75f) : 1.0f;
        swell->transform().SetLocalScale({scale, scale, 1.0f});
    }
    // The flag drops before the callback runs, so the cell is reported once even if Update is
    // called again.
    if (per >= 1.0f && active) {
        active = false;
        if (callback) {
            callback(r, c);
        }
        engine().Destroy(&gameObject());
    }
}

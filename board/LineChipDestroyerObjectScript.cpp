/*
 * Turns a chip colour id into a colour and puts it on the projectile's particles and trail. Either
 * of them may be absent and is then skipped.
 */
#include "board/LineChipDestroyerObjectScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

// Channels are stored as fractions of 255, so 240 becomes about 0.94 and an alpha of 255 becomes
// 1, fully opaque.
constexpr engine::Color Rgba(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

}  // namespace

engine::Color LineChipDestroyerObjectScript::ColorFor(int id) {
    switch (id) {
        case 1:
            return Rgba(240, 100, 30, 255);
        case 2:
            return Rgba(240, 80, 60, 255);
        case 3:
            return Rgba(240, 60, 60, 255);
        case 4:
            return Rgba(176, 39, 206, 255);
        case 5:
            return Rgba(73, 153, 216, 255);
        case 6:
            return Rgba(114, 197, 35, 255);
        case 7:
            return Rgba(200, 200, 200, 255);
        default:
            return engine::Color::Clear();
    }
}

// LineChipDestroyer calls this in its constructor, right after adding the script, so the colour is
// set before the projectile first moves.
void LineChipDestroyerObjectScript::SetParticlesColor(int id) {
    const engine::Color color = ColorFor(id);
    if (engine::ParticleSystem* system = particles.get()) {
        system->settings().startColor = color;
    }
    // The trail hangs on the picture's first child.
    if (engine::Transform* first = transform().GetChild(0)) {
        if (auto* trail = first->gameObject().GetComponent<engine::TrailRenderer>()) {
            trail->SetColor(color);
        }
    }
}

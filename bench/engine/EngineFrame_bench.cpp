/*
 * Measures the cost of one whole engine frame with 2000 sprite objects alive, each running a small
 * behaviour that moves and fades it every update.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A typical per-frame behaviour: reads the frame time, nudges its transform and fades its
// sprite.
class Bobbing : public engine::Behaviour {
protected:
    void Update() override {
        phase_ += engine().time().deltaTime();
        engine::Vector3 p = transform().localPosition();
        p.y = std::sin(phase_);
        transform().SetLocalPosition(p);
        if (sprite_ == nullptr) {
            sprite_ = GetComponent<engine::SpriteRenderer>();
        }
        // Maps the sine's -1 to 1 onto an alpha of 0 to 1: a height of 0 gives 0.5.
        sprite_->SetAlpha(0.5f + 0.5f * p.y);
    }

private:
    float phase_ = 0.0f;
    // Looked up on the first update, then reused, so later frames skip the component search.
    engine::SpriteRenderer* sprite_ = nullptr;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine.CreateObject("object" + std::to_string(i));
        object->AddComponent<engine::SpriteRenderer>()->SetSprite("Chips/chip1");
        object->AddComponent<Bobbing>();
    }
    // Keeps first-frame work, such as those lookups, out of the timing.
    engine.Frame();
    for (auto _ : state) {
        engine.Frame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

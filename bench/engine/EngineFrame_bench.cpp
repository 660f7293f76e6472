#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace {

// A typical per-frame behaviour: reads the frame time and nudges its transform.
class Bobbing : public engine::Behaviour {
protected:
    void Update() override {
        phase_ += engine().time().deltaTime();
        engine::Vector3 p = transform().localPosition();
        p.y = std::sin(phase_);
        transform().SetLocalPosition(p);
    }

private:
    float phase_ = 0.0f;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine.CreateObject("object" + std::to_string(i));
        object->AddComponent<Bobbing>();
    }
    engine.Frame();
    for (auto _ : state) {
        engine.Frame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

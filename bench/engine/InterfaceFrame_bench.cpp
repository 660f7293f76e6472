#include <benchmark/benchmark.h>

#include <string>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "level/GameController.h"

namespace {

using engine::Vector2;
namespace ui = engine::ui;

ui::RectTransform* Widget(engine::Engine& engine, const std::string& name,
                          engine::Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

// An open window over the screen holding a 10 x 10 grid of cells, each a button with an
// icon, a label, a badge and the badge's count: 500 widgets below the window, as a shop or a
// level list would have.
void BuildWindow(engine::Engine& engine) {
    engine::GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<ui::Canvas>();
    ui::RectTransform* window = Widget(engine, "Window", root->transform());
    window->Stretch();
    window->gameObject().AddComponent<ui::Image>()->SetColor({0, 0, 0, 0.5f});
    ui::WindowClips::AddTo(window->gameObject());
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            ui::RectTransform* cell = Widget(engine, "Cell", window->transform());
            cell->SetAnchors(
                {0.05f + 0.09f * static_cast<float>(c), 0.05f + 0.09f * static_cast<float>(r)},
                {0.13f + 0.09f * static_cast<float>(c), 0.13f + 0.09f * static_cast<float>(r)});
            cell->gameObject().AddComponent<ui::Image>()->SetSprite("UI/Panel");
            cell->gameObject().AddComponent<ui::Button>();
            ui::RectTransform* icon = Widget(engine, "Icon", cell->transform());
            icon->Place({0.5f, 0.6f}, {60, 60});
            icon->gameObject().AddComponent<ui::Image>()->SetRaycastTarget(false);
            ui::RectTransform* label = Widget(engine, "Label", cell->transform());
            label->SetAnchors({0, 0}, {1, 0.3f});
            label->SetSizeDelta({});
            auto* text = label->gameObject().AddComponent<ui::Text>();
            text->SetText("Level " + std::to_string(r * 10 + c + 1));
            text->SetRaycastTarget(false);
            ui::RectTransform* badge = Widget(engine, "Badge", cell->transform());
            badge->Place({1, 1}, {30, 30}, {-15, -15});
            badge->gameObject().AddComponent<ui::Image>()->SetRaycastTarget(false);
            ui::RectTransform* count = Widget(engine, "Count", badge->transform());
            count->Stretch();
            auto* number = count->gameObject().AddComponent<ui::Text>();
            number->SetText("3");
            number->SetRaycastTarget(false);
        }
    }
}

// One headless frame with the window open: the interface laid out, the pointer hit-tested
// (over the grid, moving from cell to cell when `range(0)` is set) and the buttons' looks.
void BM_InterfaceFrame(benchmark::State& state) {
    engine::Engine engine;
    BuildWindow(engine);
    const bool moving = state.range(0) != 0;
    engine.input().SetPointerPosition({270, 480});
    for (int i = 0; i < 60; ++i) {
        engine.Frame();
    }
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            const float x = 40.0f + static_cast<float>(frame % 460);
            engine.input().SetPointerPosition({x, 200.0f + static_cast<float>(frame % 500)});
            ++frame;
        }
        engine.Frame();
    }
    state.counters["widgets"] =
        static_cast<double>(engine.ui().canvases().front()->elements().size());
}
BENCHMARK(BM_InterfaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same window open over a settled 8 x 8 level, the pointer moving over the window: the
// frame the level scene spends while a shop or a summary window is up.
void BM_LevelWithWindowFrame(benchmark::State& state) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{2024}};
    engine::Engine& engine = runner.engine();
    auto* game = GameController::CreateObject(engine)->GetComponent<GameController>();
    BoardController::CreateObject(engine);
    std::string text = "moves: 30\n";
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            text += (c > 0 ? " ?" : "?");
        }
        text += "\n";
    }
    game->StartLevel(BoardText::Parse(text).value(), 1);
    runner.Step(600);
    BuildWindow(engine);
    runner.Step(60);
    int frame = 0;
    for (auto _ : state) {
        engine.input().SetPointerPosition(
            {40.0f + static_cast<float>(frame % 460), 200.0f + static_cast<float>(frame % 500)});
        ++frame;
        engine.Frame();
    }
}
BENCHMARK(BM_LevelWithWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

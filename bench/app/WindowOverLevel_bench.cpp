/*
 * Measures what a frame costs when a crowded window lies over a settled level. The scene is loaded
 * and run until nothing is opening or fading, then the window is filled and given some frames to
 * settle, all before the timed loop. Each iteration moves the pointer and runs one engine frame,
 * whose time is also kept in a list. After the loop the list is sorted to read the percentiles,
 * and the widgets are counted.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/check/CheckWindows.h"
#include "app/ui/UIOverlay.h"
#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

namespace ui = engine::ui;

ui::RectTransform* Widget(engine::Engine& engine, const std::string& name,
                          engine::Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

// Fills the window's panel with a 10 x 10 grid of cells, each a button with an icon, a label,
// a badge and the badge's count: 500 widgets, as a shop or a reward list would have.
void FillPanel(engine::Engine& engine, engine::Transform& panel) {
    engine::Engine::BuildScope scope(engine);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            ui::RectTransform* cell = Widget(engine, "Cell", panel);
            // Cells start 0.09 apart and are 0.08 wide, leaving gaps of 0.01; the last column runs
            // from 0.86 to 0.94 of the panel.
            const float x = 0.05f + 0.09f * static_cast<float>(c);
            const float y = 0.05f + 0.09f * static_cast<float>(r);
            cell->SetAnchors({x, y}, {x + 0.08f, y + 0.08f});
            cell->SetSizeDelta({});
            cell->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonBlue");
            cell->gameObject().AddComponent<ui::Button>();
            ui::RectTransform* icon = Widget(engine, "Icon", cell->transform());
            icon->Place({0.5f, 0.6f}, {30, 30});
            auto* iconImage = icon->gameObject().AddComponent<ui::Image>();
            iconImage->SetSprite("UI/IconCoin");
            // Icon, label, badge and count all stay out of hit tests, so the pointer over any of
            // them reaches the cell's button.
            iconImage->SetRaycastTarget(false);
            ui::RectTransform* label = Widget(engine, "Label", cell->transform());
            label->SetAnchors({0, 0}, {1, 0.3f});
            label->SetSizeDelta({});
            auto* text = label->gameObject().AddComponent<ui::Text>();
            text->SetText(std::to_string(r * 10 + c + 1));
            text->SetFontSize(16);
            text->SetRaycastTarget(false);
            ui::RectTransform* badge = Widget(engine, "Badge", cell->transform());
            // The offset of half the badge's size draws it inward from the cell's corner.
            badge->Place({1, 1}, {20, 20}, {-10, -10});
            badge->gameObject().AddComponent<ui::Image>()->SetRaycastTarget(false);
            ui::RectTransform* count = Widget(engine, "Count", badge->transform());
            count->Stretch();
            auto* number = count->gameObject().AddComponent<ui::Text>();
            number->SetText("3");
            number->SetFontSize(14);
            number->SetRaycastTarget(false);
        }
    }
}

// One headless frame of the level scene with level 1's board settled, the check window open
// over it behind the overlay's dimming, 500 widgets in the window laid out and the pointer
// moving over them (hit-tested, buttons entered and left). Besides the mean, the counters give
// the median, the 99th percentile and the worst frame in microseconds.
void BM_WindowOverLevelFrame(benchmark::State& state) {
    // Declared before the runner and so destroyed after it: the folder outlives the engine that
    // uses it.
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{2024}};
    engine::Engine& engine = runner.engine();
    GameScenes::Register(engine);
    CheckWindows::Register(engine);
    engine.scenes().LoadScene(CheckWindows::kWindowOverLevel);
    // The lookups below need the scene's objects, so one frame runs first.
    runner.Step();
    engine::GameObject* window = engine.Find("WindowsCanvas/CheckWindow");
    engine::GameObject* overlay = engine.Find("WindowsCanvas/UIOverlay");
    if (window == nullptr || overlay == nullptr) {
        state.SkipWithError("no check window in the scene");
        return;
    }
    // Waits for the board, the window's clip and the dimming alike, so no opening work is mixed
    // into the measured frames.
    const bool ready = runner.RunUntil(
        [&] {
            const BoardController* board = BoardController::instance();
            return board != nullptr && !board->busy && window->activeSelf() &&
                   !window->GetComponent<engine::Animation>()->isPlaying() &&
                   overlay->GetComponent<UIOverlay>()->per >= 1.0f;
        },
        1200);
    if (!ready) {
        state.SkipWithError("the board did not settle or the window did not open");
        return;
    }
    FillPanel(engine, window->FindChild("Panel")->transform());
    // Lets the first frames with the new widgets pass untimed.
    runner.Step(30);

    const engine::Vector2 low{70.0f, 330.0f};  // over the panel at 540 x 960
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        // The pointer sweeps x from 70 to 469 and y from 330 to 629, each wrapping on its own. At
        // frame 58, x has wrapped to 70 + 406 % 400 = 76 while y is at 330 + 174 = 504, so the
        // path keeps crossing different cells.
        engine.input().SetPointerPosition({low.x + static_cast<float>((frame * 7) % 400),
                                           low.y + static_cast<float>((frame * 3) % 300)});
        ++frame;
        // Started after the pointer is set, so the samples hold the engine's frame alone, while
        // the benchmark's own mean covers the whole loop body.
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        // The end time is taken before the list grows, so a reallocation does not count in the
        // sample.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double share) {
        // With 1000 samples, a share of 0.99 gives index 990; the clamp keeps a share of 1 on the
        // last sample.
        return micros[std::min(micros.size() - 1, static_cast<size_t>(share * micros.size()))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    // The list is sorted upwards, so its last entry is the slowest frame.
    state.counters["worst_us"] = micros.back();
    // Counts over all canvases, so the scene's own widgets add to the 500 in the window.
    size_t widgets = 0;
    for (const ui::Canvas* canvas : engine.ui().canvases()) {
        widgets += canvas->elements().size();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_WindowOverLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

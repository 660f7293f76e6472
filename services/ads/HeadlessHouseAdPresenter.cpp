#include "services/ads/HeadlessHouseAdPresenter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace services::ads {

HeadlessHouseAdPresenter::HeadlessHouseAdPresenter() : state_(std::make_shared<State>()) {}

// The looks still queued hold only a weak hold on the state, so they end quietly.
HeadlessHouseAdPresenter::~HeadlessHouseAdPresenter() = default;

void HeadlessHouseAdPresenter::Show(AdKind /*kind*/, double /*seconds*/,
                                    HouseAdControls& controls) {
    state_->controls = &controls;
    const uint64_t show = ++state_->show;
    if (engine::Engine::TryGet() == nullptr) {
        engine::Log::Warning("house ad: no engine runs, so nothing closes the ad");
        return;
    }
    LookNextFrame(state_, show);
}

void HeadlessHouseAdPresenter::Hide() {
    state_->controls = nullptr;
    ++state_->show;
}

void HeadlessHouseAdPresenter::LookNextFrame(std::weak_ptr<State> state, uint64_t show) {
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        return;
    }
    running->mainThread().Post([state = std::move(state), show] {
        const std::shared_ptr<State> live = state.lock();
        if (!live || live->show != show || live->controls == nullptr) {
            return;  // hidden, shown again, or the presenter is gone
        }
        if (live->controls->CloseAvailable()) {
            live->controls->ClosePressed();
        } else {
            LookNextFrame(live, show);
        }
    });
}

}  // namespace services::ads

#include "services/store/HeadlessTestStorePresenter.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace services::store {

HeadlessTestStorePresenter::HeadlessTestStorePresenter() : state_(std::make_shared<State>()) {}

// The answers still queued hold only a weak hold on the state, so they end quietly.
HeadlessTestStorePresenter::~HeadlessTestStorePresenter() = default;

void HeadlessTestStorePresenter::Show(const Product& /*product*/, TestStoreControls& controls) {
    state_->controls = &controls;
    const uint64_t show = ++state_->show;
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        engine::Log::Warning("test store: no engine runs, so nothing answers the purchase dialog");
        return;
    }
    running->mainThread().Post([state = std::weak_ptr<State>(state_), show] {
        const std::shared_ptr<State> live = state.lock();
        if (!live || live->show != show || live->controls == nullptr) {
            return;  // hidden, shown again, or the presenter is gone
        }
        live->controls->BuyPressed();
    });
}

void HeadlessTestStorePresenter::Hide() {
    state_->controls = nullptr;
    ++state_->show;
}

}  // namespace services::store

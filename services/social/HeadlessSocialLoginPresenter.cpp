#include "services/social/HeadlessSocialLoginPresenter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace services::social {

HeadlessSocialLoginPresenter::HeadlessSocialLoginPresenter(std::string playerName)
    : playerName_(std::move(playerName)), state_(std::make_shared<State>()) {}

// The answers still queued hold only a weak hold on the state, so they end quietly.
HeadlessSocialLoginPresenter::~HeadlessSocialLoginPresenter() = default;

void HeadlessSocialLoginPresenter::Show(SocialLoginControls& controls) {
    state_->controls = &controls;
    const uint64_t show = ++state_->show;
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        engine::Log::Warning("social network: no engine runs, so nothing answers the sign-in");
        return;
    }
    running->mainThread().Post([state = std::weak_ptr<State>(state_), show, name = playerName_] {
        const std::shared_ptr<State> live = state.lock();
        if (!live || live->show != show || live->controls == nullptr) {
            return;  // hidden, shown again, or the presenter is gone
        }
        live->controls->NameEntered(name);
    });
}

void HeadlessSocialLoginPresenter::Hide() {
    state_->controls = nullptr;
    ++state_->show;
}

}  // namespace services::social

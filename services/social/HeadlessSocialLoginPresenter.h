#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/social/SocialLoginPresenter.h"

namespace services::social {

// The sign-in dialog without a screen: nothing is drawn, and on the frame after the dialog
// goes up the presenter signs in as its player name itself, on the main thread of the engine
// that runs.
class HeadlessSocialLoginPresenter final : public SocialLoginPresenter {
public:
    static constexpr const char* kDefaultPlayerName = "Player";

    explicit HeadlessSocialLoginPresenter(std::string playerName = kDefaultPlayerName);
    ~HeadlessSocialLoginPresenter() override;
    HeadlessSocialLoginPresenter(const HeadlessSocialLoginPresenter&) = delete;
    HeadlessSocialLoginPresenter& operator=(const HeadlessSocialLoginPresenter&) = delete;

    void Show(SocialLoginControls& controls) override;
    void Hide() override;

    bool showing() const { return state_->controls != nullptr; }

private:
    struct State {
        SocialLoginControls* controls = nullptr;
        uint64_t show = 0;  // which show the posted answer belongs to
    };

    std::string playerName_;
    std::shared_ptr<State> state_;
};

}  // namespace services::social

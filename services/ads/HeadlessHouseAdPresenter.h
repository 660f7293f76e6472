#pragma once

#include <cstdint>
#include <memory>

#include "services/ads/HouseAdPresenter.h"

namespace services::ads {

// The house ad without a screen: nothing is drawn, and once the countdown has run out the
// presenter presses close itself. It looks once a frame, on the main thread of the engine
// that runs when the ad goes up.
class HeadlessHouseAdPresenter final : public HouseAdPresenter {
public:
    HeadlessHouseAdPresenter();
    ~HeadlessHouseAdPresenter() override;
    HeadlessHouseAdPresenter(const HeadlessHouseAdPresenter&) = delete;
    HeadlessHouseAdPresenter& operator=(const HeadlessHouseAdPresenter&) = delete;

    void Show(AdKind kind, double seconds, HouseAdControls& controls) override;
    void Hide() override;

    bool showing() const { return state_->controls != nullptr; }

private:
    struct State {
        HouseAdControls* controls = nullptr;
        uint64_t show = 0;  // which show the frame's look belongs to
    };

    static void LookNextFrame(std::weak_ptr<State> state, uint64_t show);

    std::shared_ptr<State> state_;
};

}  // namespace services::ads

#pragma once

#include <memory>

#include "engine/core/Tracked.h"
#include "services/ads/HouseAdPresenter.h"

namespace services::ads {
class AdService;
}

class HouseAdPanelView;

// The house ad as the player sees it in the window: a full-screen panel over everything but the
// scene curtain, with the ad's poster, its countdown, and the close button once the countdown
// has run out. Headless runs keep the service's own presenter, which closes the ad by itself,
// so tests and simulations never wait for a player.
class HouseAdPanel final : public services::ads::HouseAdPresenter {
public:
    // The house ad service with this panel, for the service hub while the game has a window.
    static std::unique_ptr<services::ads::AdService> MakeAdService();

    ~HouseAdPanel() override;

    // Puts the panel up in the running engine (none runs: nothing shows, and the ad waits).
    void Show(services::ads::AdKind kind, double seconds,
              services::ads::HouseAdControls& controls) override;
    // Takes it down at the end of the frame; from now on it asks the ad nothing.
    void Hide() override;

    HouseAdPanelView* view() const { return view_.get(); }

private:
    engine::Ref<HouseAdPanelView> view_;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
namespace ui {
class Text;
}
}  // namespace engine

namespace services::ads {
class HouseAdControls;
}

// The house ad's full-screen panel (HouseAdPanel puts it up and takes it down): the poster
// over a black backdrop that keeps every press from the game behind, the seconds left in the
// upper right corner and, in their place once they have run out, the close button.
class HouseAdPanelView : public engine::Behaviour {
public:
    // In front of every canvas of the game; the scene curtain alone draws over it.
    static constexpr int kSortingOrder = 30000;

    services::ads::HouseAdControls* controls = nullptr;  // the ad shown; null once it is hidden
    engine::Ref<engine::GameObject> countdown;           // the badge with the seconds left
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::GameObject> closeButton;

    // The panel for `controls`, kept across scenes (an interstitial shows while the curtain is
    // closed between two scenes), already showing the ad as it stands.
    static HouseAdPanelView* CreateObject(engine::Engine& engine,
                                          services::ads::HouseAdControls& controls);

    // The countdown and the close button as the ad stands now.
    void Refresh();
    void CloseClicked();

protected:
    void Update() override { Refresh(); }
};

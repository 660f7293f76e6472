#pragma once

#include "services/ads/AdKind.h"
#include "services/ads/HouseAdControls.h"

namespace services::ads {

// Puts the house ad's full-screen panel up and takes it down; the ad itself (its countdown,
// its close, its callbacks) lives in HouseAdService.
//
// Headless runs use HeadlessHouseAdPresenter, which closes the ad by itself once its
// countdown has run out. The window's drawn panel comes as another presenter built on the
// interface layer: a full-screen panel showing CountdownText() each frame and a close
// button calling ClosePressed(), handed to HouseAdService when the window run installs it.
class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;

    // An ad of `kind` goes up, closable after `seconds` of real time; `controls` stays valid
    // until Hide.
    virtual void Show(AdKind kind, double seconds, HouseAdControls& controls) = 0;
    virtual void Hide() = 0;
};

}  // namespace services::ads

#pragma once

#include <cstdint>
#include <string>

#include "app/ui/LivesCoinsPanelLink.h"
#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
class Engine;
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine
class UIOverlay;

// The lives and coins strip along the top of the screen that the window overlay brings in
// over open windows: the lives as "3/5" (the infinity sign while unlimited lives last), the
// coins, and the overlay's shop button. It slides in with "livesCoinsPanelShow" when switched
// on and out with "livesCoinsPanelHide" when the overlay closes it, then switches itself off.
class LivesCoinsPanel : public engine::Behaviour, public LivesCoinsPanelLink {
public:
    static inline const std::string kShowClip = "livesCoinsPanelShow";
    static inline const std::string kHideClip = "livesCoinsPanelHide";
    // The strip reaches down from the top of its parent to these heights.
    static constexpr float kPortraitAnchorY = 0.937514f;
    static constexpr float kLandscapeAnchorY = 0.91f;

    // The strip under `parent` (the widget the scene's windows stand in), built switched off,
    // as `overlay`'s strip with its shop button bound to the overlay's.
    static LivesCoinsPanel* CreateObject(engine::Engine& engine, engine::Transform& parent,
                                         UIOverlay& overlay);

    engine::Ref<engine::ui::Text> coinsText;
    engine::Ref<engine::ui::Text> livesText;
    engine::Ref<engine::GameObject> infinityImage;
    engine::Vector2 lastScreenSize;  // the screen it was laid out for
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;
    engine::Ref<engine::Animation> myAnimation;
    bool closeing = false;
    int32_t coins = -1;  // shown; -1 before the first
    int32_t lives = -1;
    bool infinityLives = false;  // the infinity sign is shown

    // LivesCoinsPanelLink: slides out and switches itself off.
    void Close() override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Layout();
    void ShowLives(bool unlimited);
};

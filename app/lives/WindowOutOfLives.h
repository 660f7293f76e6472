#pragma once

#include <cstdint>
#include <string>

#include "app/ui/ActionBlocker.h"
#include "app/ui/Closeable.h"
#include "common/Constans.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

// The level scene's get-lives window, opened by the level-failed window when the player has
// no life left to try again with: five lives for coins (the shop when the coins are short,
// which brings the player back here), or one life for a rewarded video when one is ready.
// As soon as there is a life (bought, watched, or refilled by the timer) it takes the player
// back to the level-failed window, unless a video is still on screen. While its video runs it
// refuses every press and keeps the overlay's shop button from closing it.
class WindowOutOfLives : public engine::ui::Window, public Closeable, public ActionBlocker {
public:
    static inline const std::string kPlacement = "ExtraLife_Level";

    // The window under `parent` (a canvas or a widget covering it), built switched off; its
    // shop and level-failed window are the scene's to set.
    static WindowOutOfLives* CreateObject(engine::Engine& engine, engine::Transform& parent);

    engine::Ref<engine::ui::Text> livesPriceText;       // the price on the buy button
    engine::Ref<engine::GameObject> videoText;          // the video offer's line
    engine::Ref<engine::GameObject> videoButton;        // and its button
    engine::Ref<engine::GameObject> shopWindow;         // a ShopWindowLink; may be absent
    engine::Ref<engine::GameObject> levelFailedWindow;  // switched on again on the way out
    bool adInProgress = false;                          // a video it started has not closed yet
    int32_t priceForLives = Constans::priceFor5Lives;

    // The buy button: five lives for `priceForLives` coins, or the shop when they are short.
    // Nothing while a video runs or the lives are full.
    void GetLivesClicked();
    // The way out (the close button, and a life that has come): back to the level-failed
    // window. Nothing while a video runs.
    void ContinueClicked();
    // The video button: shows the rewarded video when one is ready.
    void FreeLifeClicked();

    // Closeable: closes with its clip and stops listening to the ads.
    void Close() override;
    // ActionBlocker: a video of this window is running.
    bool Block() override { return adInProgress; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OpenLevelFailedWindow();
};

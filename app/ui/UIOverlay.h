#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

// One per scene that has windows: it dims the screen behind any open window of its list, shows
// the lives and coins strip while one is open, tells the scene whether a window is open, and
// behind its shop button closes the open windows and opens the shop in their place (the shop
// opens them again when the player leaves it).
//
// The dimming fades in over 20 sixtieths of a second to black at half alpha and back out
// when the last window has gone; the picture is switched off once it has faded out.
class UIOverlay : public engine::Behaviour {
public:
    // The dimming's fade step per sixtieth of a second, and how dark it gets at most.
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kMaxAlpha = 0.5f;

    engine::Ref<engine::GameObject> imageGO;  // holds the dimming picture
    engine::Ref<engine::GameObject>
        livesCoinsPanel;                         // the strip (LivesCoinsPanelLink); may be absent
    engine::Ref<engine::GameObject> shopWindow;  // the shop (ShopWindowLink); may be absent
    std::vector<engine::Ref<engine::GameObject>> windows;  // every window the scene opens
    engine::Ref<engine::ui::Image> image;                  // taken from imageGO
    float per = 0.0f;                                      // fade progress, 0 clear to 1 dimmed
    float dPer = 0.0f;                                     // 1 while a listed window is open
    float lPer = 0.0f;                                     // dPer of the previous frame
    bool active = false;                                   // the picture is switched on

    // A full-screen overlay under `parent` (a canvas or a widget covering it), its picture off;
    // windows made after it as later siblings are drawn over the dimming.
    static UIOverlay* CreateObject(engine::Engine& engine, engine::Transform& parent);

    // A listed window was open at the overlay's last update: a window opened earlier in this
    // frame counts from the next one.
    bool AnyWindowActive() const;
    // The shop button: while windows are open and the shop is not, closes them and opens the
    // shop, which opens the last of them again when it closes. Nothing happens when a window
    // cannot give way (it is not Closeable, or it is an ActionBlocker that blocks now): then
    // every window stays as it is.
    void ShowShopWindow();

protected:
    void Created() override;
    void Update() override;

private:
    void SetAlpha(float alpha);
    void SwitchImage(bool on);
};

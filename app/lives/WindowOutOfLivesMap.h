#pragma once

#include <cstdint>
#include <string>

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

// The map's out-of-lives window, opened when a level is picked with no life left and by the
// lives counter's plus: five lives for coins (the shop when the coins are short, which brings
// the player back here) and the countdown to the next life. Leaving it with no life while a
// video is ready offers the extra-life window; a life that comes while it is open closes it.
class WindowOutOfLivesMap : public engine::ui::Window {
public:
    // The scene the purchase is reported from.
    static inline const std::string kScene = "Map";

    // The window under `parent` (a canvas or a widget covering it), built switched off; its
    // shop and extra-life window are the scene's to set.
    static WindowOutOfLivesMap* CreateObject(engine::Engine& engine, engine::Transform& parent);

    engine::Ref<engine::ui::Text> livesPriceText;        // the price on the buy button
    engine::Ref<engine::GameObject> shopWindow;          // a ShopWindowLink; may be absent
    engine::Ref<engine::GameObject> getExtraLiveWindow;  // the video offer on the way out
    engine::Ref<engine::GameObject> timeText;            // the countdown's object
    engine::Ref<engine::ui::Text> timeTextScript;        // its text, taken from timeText
    int32_t priceForLives = Constans::priceFor5Lives;
    int32_t timeToNextLife = -1;  // the seconds since the life was lost, as last drawn

    // The buy button: five lives for `priceForLives` coins, or the shop when they are short.
    void GetLivesClicked();
    // The way out (the close button, and a life that has come): with no life and a video
    // ready, the extra-life window opens in this one's place.
    void ContinueClicked();

protected:
    void Created() override;
    void OnEnable() override;
    void Update() override;

private:
    void UpdateTime();
};

#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/NotificationRewardItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// One pushed reward of the title screen's popup: it flies out of the chest on an arc into its
// place in the row, growing from nothing, and bounces there; sent off, it waits its turn, then
// flies in a dipping arc, shrinking, to a point above the title's upper edge (the title screen
// has no counters to fly to), where it switches itself off.
//
// Its place in the row is in the popup's units (NotificationRewardPopup::kUnit), from the
// popup's middle; the flight off the screen is in world units, through the camera.
class NotificationReward : public engine::Behaviour {
public:
    static inline const std::string kLandClip = "mapChestReward";
    // Where every item flies to, in the world.
    static constexpr engine::Vector2 kFlyInTarget{2.0f, 6.0f};

    // --- Display objects (set by the builder) -------------------------------------------------
    engine::Ref<engine::ui::Image> sprite;
    engine::Ref<engine::ui::Text> text;
    // Pictures by NOTIFICATION_REWARD_TYPE − 1.
    std::vector<std::string> rewardSprites;
    engine::Ref<engine::Animation> animation;

    // --- State ---------------------------------------------------------------------------------
    // The fly-out, in the popup's units.
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    // Where the fly-in starts, in the world.
    engine::Vector3 startPosition2;
    // Fly-out progress, fly-in progress, delay progress.
    std::array<float, 3> per{};
    bool flying = true;
    // 0 flies out, 1 flies in.
    int step = 0;
    // Milliseconds before the fly-in.
    int delay = 0;

    // Under the count, a little lower; optional.
    engine::Ref<engine::ui::Text> textShadow;

    // What the count under a reward says: the number of coins; "x" and the number of anything
    // else given more than once; nothing for a single one, which needs no number.
    static std::string CountText(const NotificationRewardItem& reward);

    // Sets the item up for a fly-out from where it stands to `end`, showing `reward`'s picture
    // and count.
    void Prepare(engine::Vector3 end, const NotificationRewardItem& reward);
    // The fly-out runs or the item's clip plays.
    bool IsShowAnimationPlaying() const;
    // Flies off after `delay` milliseconds, from where it stands now.
    void PlayHideAnimation(int delay);

    // The item's place under the popup, in the popup's units (z is kept beside it).
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);
    // Where the item stands in the world, through the camera.
    engine::Vector3 WorldPosition() const;

protected:
    void Update() override;

private:
    void FlyOut();
    void FlyIn();
    void SetWorldPosition(engine::Vector3 world);
    void Arrive();
    engine::ui::RectTransform* Rect() const;

    float z_ = 0.0f;
};

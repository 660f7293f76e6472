#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/NotificationRewardItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine
class NotificationReward;

// Shows the rewards of a push notification the player opened, on the title screen: a chest
// comes up over the dimmed title, the rewards fly out of it into a row, the claim button shows,
// and a release of the pointer anywhere sends them flying off as the chest goes.
//
// The title screen has paid the rewards (and saved the profile) before it switches the popup
// on: the popup only shows them, so a game left while it is up has lost nothing.
//
// The popup is laid out as on a phone held upright: ten units high, a unit kUnit reference
// pixels, the chest at its middle. Its object is scaled to the canvas's height, and in portrait
// further by the screen's width over its height so that the row fits across; it is laid out
// again whenever the screen changes size.
class NotificationRewardPopup : public engine::Behaviour {
public:
    // Reference pixels of one unit of the popup, and its height in units.
    static constexpr float kUnit = 192.0f;
    static constexpr float kHeightUnits = 10.0f;

    static inline const std::string kBackgroundShowClip = "mapChestBigBackground";
    static inline const std::string kBackgroundHideClip = "mapChestBigBackgroundHide";
    static inline const std::string kChestShowClip = "mapChestBigShow";
    static inline const std::string kChestHideClip = "mapChestBigHide";

    // --- Display objects and template (set by the builder) ------------------------------------
    // One NotificationReward.
    std::string rewardItemTemplate;
    // The chest in the middle.
    engine::Ref<engine::GameObject> chestGO;
    // Shown once every item has landed.
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::Animation> chestAnimation;
    engine::Ref<engine::Animation> backgroundAnimation;
    // Catches the pointer over the whole screen while the popup is up.
    engine::Ref<engine::GameObject> raycastBlocker;

    // --- State ---------------------------------------------------------------------------------
    std::vector<NotificationRewardItem> rewards;
    // The items made for this showing.
    std::vector<engine::Ref<NotificationReward>> rewardsObjRefs;
    // Units between two items.
    float space = 1.8f;
    engine::Vector2 lastScreenSize;
    // The opening sequence runs.
    bool animate = false;
    // The closing sequence runs.
    bool closeing = false;

    // The rewards to show; the caller then switches the popup on.
    void Prepare(const std::vector<NotificationRewardItem>& rewards);

    // Where item `index` of `count` ends its fly-out: on a row centred under the chest.
    engine::Vector3 ItemEnd(size_t index, size_t count) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Open();
    void Dismiss();
    bool ClipsPlaying() const;
    void ScaleToScreen();

    // The opening routine has made every item.
    bool itemsMade_ = false;
};

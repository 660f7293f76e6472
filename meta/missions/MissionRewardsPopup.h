#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/RewardTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine
class MissionReward;

// Pays one crossed threshold of the mission, in the level scene: a present comes up, the
// threshold's rewards fly out of it into a row, the claim button shows, and a tap anywhere sends
// them flying to the level's coins and lives counters. The mission indicator of the level-won
// summary window opens it once per crossed threshold.
//
// The rewards are paid (and the profile saved) as the popup opens, so that a game closed while
// the popup waits for its tap has lost nothing; what the player sees stays the same.
//
// The popup is laid out as on a phone held upright: ten units high, a unit kUnit reference
// pixels, the present at its middle. Its object is scaled to the screen's shorter side (in
// portrait by the screen's width over its height, as the world's camera would show it), and
// laid out again whenever the screen changes size.
class MissionRewardsPopup : public engine::Behaviour {
public:
    using Reward = std::pair<MISSION_REWARD_TYPE, int32_t>;

    // Reference pixels of one unit of the popup, and its height in units.
    static constexpr float kUnit = 192.0f;
    static constexpr float kHeightUnits = 10.0f;

    static inline const std::string kBackgroundShowClip = "mapChestBigBackground";
    static inline const std::string kBackgroundHideClip = "mapChestBigBackgroundHide";
    static inline const std::string kPresentShowClip = "mapChestBigShow";
    static inline const std::string kPresentHideClip = "mapChestBigHide";

    // --- Display objects and template (set by the builder) ------------------------------------
    // One MissionReward.
    std::string rewardItemTemplate;
    // Holds the presents.
    engine::Ref<engine::GameObject> presentContainer;
    engine::Ref<engine::Animation> presentAnimation;
    engine::Ref<engine::Animation> backgroundAnimation;
    // Shown once every item has landed.
    engine::Ref<engine::GameObject> claimButton;
    // Catches the pointer over the whole screen while the popup is up.
    engine::Ref<engine::GameObject> raycastBlocker;
    // One look per threshold; the threshold's one shows.
    std::array<engine::Ref<engine::GameObject>, 3> presents;

    // --- State ---------------------------------------------------------------------------------
    std::vector<Reward> rewards;
    // The items made for this showing.
    std::vector<engine::Ref<MissionReward>> rewardsObjRefs;
    // Units between two items.
    float space = 1.8f;
    // The scale of an item's picture and count.
    float rewardScale = 1.2f;
    engine::Vector2 lastScreenSize;
    // The opening sequence runs.
    bool animate = false;
    // The closing sequence runs.
    bool closeing = false;

    // Shows present `presentNumber` (0..2) and keeps the rewards; a row of more than five
    // rewards stands closer, and smaller. The caller then switches the popup on.
    void Prepare(int presentNumber, const std::vector<Reward>& rewards);
    // The closing sequence runs and the present's clip has ended.
    bool IsClosed() const;

    // Where item `index` of `count` ends its fly-out: on a row centred under the present.
    engine::Vector3 ItemEnd(size_t index, size_t count) const;

    // Pays the rewards into the profile: each into its count (unlimited lives run on from the
    // later of now and the end of the period that runs), reported to the sync queue, then the
    // powerup buttons shown again and the profile saved once, also for no rewards at all.
    static void Grant(const std::vector<Reward>& rewards);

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
    // These rewards were paid: a popup switched on again without a new Prepare pays nothing.
    bool granted_ = false;
};

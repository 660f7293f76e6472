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

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// One reward of the mission rewards popup: it flies out of the present on an arc into its
// place in the row, growing from nothing, and bounces there; sent off, it waits its turn, then
// flies in a dipping arc to the level's coins counter (its lives counter for unlimited lives),
// shrinking, and bursts there.
//
// Its place in the row is in the popup's units (MissionRewardsPopup::kUnit), from the popup's
// middle; the flight to the counter is in world units, through the camera, as the counters
// stand in the world.
class MissionReward : public engine::Behaviour {
public:
    static inline const std::string kLandClip = "mapChestReward";
    // Seconds an arrival burst stays before it is removed.
    static constexpr double kArrivalSeconds = 1.0;

    // --- Display objects and template (set by the builder) ------------------------------------
    // The burst where it lands, made under the popup's parent so that it outlives the popup.
    std::string arrivalEffectTemplate;
    // Scaled by the popup's reward scale.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::ui::Image> sprite;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Text> textShadow;  // optional
    // Pictures by MISSION_REWARD_TYPE − 1.
    std::vector<std::string> rewardSprites;
    engine::Ref<engine::Animation> animation;

    // --- State ---------------------------------------------------------------------------------
    // The fly-out, in the popup's units.
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    // Where the fly-in starts, in the world.
    engine::Vector3 startPosition2;
    MISSION_REWARD_TYPE rewardType = MISSION_REWARD_TYPE::COINS;
    // Fly-out progress, fly-in progress, delay progress.
    std::array<float, 3> per{};
    bool flying = true;
    // 0 flies out, 1 flies in.
    int step = 0;
    // Milliseconds before the fly-in.
    int delay = 0;

    // Sets the item up at its place under the popup for a fly-out to `end`, showing `reward`
    // with its picture and inner scale `scale`.
    void Prepare(engine::Vector3 end, std::pair<MISSION_REWARD_TYPE, int32_t> reward, float scale);
    // The fly-out runs or the item's clip plays.
    bool IsShowAnimationPlaying() const;
    // Flies in to its counter after `delay` milliseconds.
    void PlayHideAnimation(int delay);

    // The item's place under the popup, in the popup's units (z is kept beside it).
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);

protected:
    void Update() override;

private:
    void FlyOut();
    void FlyIn();
    engine::Vector3 Target() const;
    engine::Vector3 WorldPosition() const;
    void SetWorldPosition(engine::Vector3 world);
    void Arrive(engine::Vector3 world);
    engine::ui::RectTransform* Rect() const;

    float z_ = 0.0f;
};

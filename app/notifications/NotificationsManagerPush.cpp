#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/PersistenceObject.h"
#include "app/notifications/NotificationsManager.h"
#include "app/sync/DecimalText.h"
#include "engine/platform/Log.h"
#include "services/CallbackQueue.h"

namespace {

using services::analytics::PushData;

constexpr std::string_view kLogPrefix = "NotificationsManager: ";
// A push carries one to five rewards, each of one to a million: a count beyond that is a
// payload made wrong, not a gift.
constexpr int32_t kMaxRewards = 5;
constexpr int32_t kMaxRewardCount = 1'000'000;

// The type texts of a push, in NOTIFICATION_REWARD_TYPE order from 1.
constexpr std::array<std::string_view, 6> kRewardTypes{
    "POWERUP_HAMMER",  "POWERUP_SHUFFLER", "POWERUP_INFUSE",
    "POWERUP_CLONNER", "POWERUP_RAINBOW",  "COINS",
};

const std::string* Find(const PushData& data, const std::string& key) {
    const auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

std::optional<NOTIFICATION_REWARD_TYPE> RewardType(const std::string& text) {
    for (size_t i = 0; i < kRewardTypes.size(); ++i) {
        if (text == kRewardTypes[i]) {
            return static_cast<NOTIFICATION_REWARD_TYPE>(i + 1);
        }
    }
    return std::nullopt;
}

// The rewards of a payload, or nothing when any part of it is missing or wrong: a payload is
// taken whole or not at all.
std::optional<std::vector<NotificationRewardItem>> ReadRewards(const PushData& data) {
    const std::string* hasReward = Find(data, "hasReward");
    const std::string* rewardsCount = Find(data, "rewardsCount");
    if (!hasReward || *hasReward != "true" || !rewardsCount) {
        return std::nullopt;
    }
    const std::optional<int32_t> count = DecimalText::ToInt(*rewardsCount);
    if (!count || *count < 1 || *count > kMaxRewards) {
        return std::nullopt;
    }
    std::vector<NotificationRewardItem> rewards;
    for (int32_t i = 1; i <= *count; ++i) {
        const std::string* type = Find(data, "rewardType" + std::to_string(i));
        const std::string* amount = Find(data, "rewardCount" + std::to_string(i));
        if (!type || !amount) {
            return std::nullopt;
        }
        const std::optional<NOTIFICATION_REWARD_TYPE> kind = RewardType(*type);
        const std::optional<int32_t> value = DecimalText::ToInt(*amount);
        if (!kind || !value || *value < 1 || *value > kMaxRewardCount) {
            return std::nullopt;
        }
        rewards.push_back({*kind, *value});
    }
    return rewards;
}

// The push manager may call from any thread; the application object is the main thread's.
// Never destroyed, so a handler that runs while the process ends still finds it.
services::CallbackQueue& MainThread() {
    static services::CallbackQueue* const queue = new services::CallbackQueue();
    return *queue;
}

}  // namespace

void NotificationsManager::PushReceived(const PushData& /*pushAdditionalData*/) {
    engine::Log::Info("push received");
}

void NotificationsManager::PushOpened(const services::analytics::PushMessage& message,
                                      const std::string& /*actionButton*/) {
    engine::Log::Info("push clicked");
    if (!message.additionalData.empty()) {
        ResolveNotificationReward(message.additionalData);
    }
}

void NotificationsManager::PushTokenReceived(const std::string& /*pushToken*/) {}

void NotificationsManager::PushTokenFailed(const std::string& /*error*/) {}

// The list is made here, on the caller's thread, and only the finished list crosses to the main
// thread, where it replaces the waiting one in the same step as the flag is raised: a screen
// that sees the flag always finds the list that goes with it. A second push before the grant
// replaces the first.
void NotificationsManager::ResolveNotificationReward(const PushData& data) {
    std::optional<std::vector<NotificationRewardItem>> rewards = ReadRewards(data);
    if (!rewards) {
        return;
    }
    MainThread().Post([rewards = std::move(*rewards)]() mutable {
        PersistenceObject* app = PersistenceObject::instance();
        if (app == nullptr) {
            engine::Log::Warning(std::string(kLogPrefix) +
                                 "a pushed reward came with no game to take it; it is lost");
            return;
        }
        app->notificationRewardList = std::move(rewards);
        app->shuldGrantNotificationReward = true;
    });
}

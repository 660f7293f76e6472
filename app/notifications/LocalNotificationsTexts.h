#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// What the notifications say. English only, whatever the display language: a notification is
// read on the desktop, away from the game's texts.
class LocalNotificationsTexts {
public:
    LocalNotificationsTexts() = delete;

    static constexpr int32_t daylyRewardTextsCount = 6;
    // One title and the description of the same index go together.
    static constexpr std::array<std::string_view, daylyRewardTextsCount> daylyRewardTitles{
        "Daily gift!", "Hooray! 🤩",           "Your daily gift is ready! 🎉",
        "Awesome! 😍",  "New day, new reward! 🐈", "What is this? 🤔",
    };
    static constexpr std::array<std::string_view, daylyRewardTextsCount> daylyRewardDescryptions{
        "Launch the game to collect your daily reward! 🎁",
        "It’s the perfect time to collect your daily reward! 🎁",
        "Start the game to collect your daily gift! 🎁",
        "Launch the game to pick up your daily reward! 🎁",
        "Play the game to collect your daily reward! 🎁",
        "Looks like a Daily Gift! 🎁",
    };
    // Four and seven days on, for a player who stayed away.
    static constexpr std::string_view daylyRewardD4Title = "Magic is in the air! ✨";
    static constexpr std::string_view daylyRewardD4Descryption =
        "Launch the game and get a Daily Reward! 🎁";
    static constexpr std::string_view daylyRewardD7Title = "Match here, match there! 🎉";
    static constexpr std::string_view daylyRewardD7Descryption =
        "Start the game, get a Daily Reward and start matching fun! 🎁";

    // The heart is U+2764 with the emoji variation selector U+FE0F after it.
    static constexpr std::string_view livesTitle = "Lives restored! ❤️";
    static constexpr std::string_view livesDescryption =
        "All lives have been restored! Time to play!";

    // "$MISSION_TITLE" becomes the mission's short title and "$HOURS" the hours left.
    static constexpr std::string_view missionTitle = "Let’s play now!";
    static constexpr std::string_view missionDescryption =
        "The mission $MISSION_TITLE is about to end in $HOURS hours.";

    // The channels the player can silence one by one.
    static constexpr std::string_view daylyRewardsChannel = "dayly_rewards";
    static constexpr std::string_view livesChannel = "lives";
    static constexpr std::string_view specialGiftsChannel = "special_gifts";
    static constexpr std::string_view missionsChannel = "missions";

    using ChannelTexts = std::array<std::pair<std::string_view, std::string_view>, 4>;
    // Channel id to its name, and to its description.
    static constexpr ChannelTexts channelsTitles{{
        {daylyRewardsChannel, "Daily Rewards"},
        {livesChannel, "Restored Lives"},
        {specialGiftsChannel, "Special Gifts"},
        {missionsChannel, "Missions"},
    }};
    static constexpr ChannelTexts channelsDescryptions = channelsTitles;

    // The text of `channelId` in `texts`; empty for a channel the game does not have.
    static constexpr std::string_view Of(const ChannelTexts& texts, std::string_view channelId) {
        for (const auto& [id, text] : texts) {
            if (id == channelId) {
                return text;
            }
        }
        return {};
    }
};

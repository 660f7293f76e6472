/*
 * Copies one fixed table of 28 days into two identical sets in a static vector and hands out
 * references into them. LoadSets has to run before GetReward, since the vector starts empty and
 * at() throws on it. A later LoadSets assigns the sets anew, so a reference obtained earlier
 * should not be kept across it.
 */
#include "meta/daily/DaylyRewardsSetsManager.h"

#include <cstddef>
#include <type_traits>

namespace {

using T = DAYLY_REWARD_TYPE;
using Day = std::vector<DaylyRewardEntiy>;

// What each day of the list gives, from day 1; the last day of every week gives three things.
const Day kDays[] = {
    {{T::COINS, 10}},
    {{T::MANA, 100}},
    {{T::COINS, 15}},
    {{T::PWP_HAMMER, 1}},
    {{T::UNLIMITED_LIVES, 60}},
    {{T::COINS, 20}},
    {{T::COINS, 15}, {T::PWP_HAMMER, 1}, {T::MANA, 100}},
    {{T::MANA, 100}},
    {{T::UNLIMITED_LIVES, 120}},
    {{T::PWP_SHUFFLER, 1}},
    {{T::MANA, 120}},
    {{T::PWP_CLONNER, 1}},
    {{T::COINS, 25}},
    {{T::COINS, 20}, {T::PWP_INFUSE, 1}, {T::MANA, 120}},
    {{T::COINS, 15}},
    {{T::MANA, 150}},
    {{T::UNLIMITED_LIVES, 180}},
    {{T::PWP_CLONNER, 1}},
    {{T::MANA, 180}},
    {{T::PWP_HAMMER, 2}},
    {{T::COINS, 30}, {T::PWP_RAINBOW, 1}, {T::MANA, 180}},
    {{T::UNLIMITED_LIVES, 360}},
    {{T::MANA, 200}},
    {{T::PWP_INFUSE, 2}},
    {{T::COINS, 50}},
    {{T::PWP_HAMMER, 3}},
    {{T::MANA, 300}},
    {{T::COINS, 100}, {T::PWP_CLONNER, 2}, {T::PWP_RAINBOW, 2}},
};
// A missing or surplus line stops the build here, which lets TheList index kDays by the size of
// the set.
static_assert(std::extent_v<decltype(kDays)> == DaylyRewardSet::kDays, "one line a day");

DaylyRewardSet TheList() {
    DaylyRewardSet set;
    for (std::size_t day = 0; day < set.rewards.size(); ++day) {
        set.rewards[day].entities = kDays[day];
    }
    return set;
}

}  // namespace

void DaylyRewardsSetsManager::LoadSets() {
    sets = {TheList(), TheList()};
}

int DaylyRewardsSetsManager::SetsCount() {
    return static_cast<int>(sets.size());
}

const DaylyReward& DaylyRewardsSetsManager::GetReward(int set, int day) {
    // Day 1 is slot 0 and day 28 is slot 27; a set or day out of range throws.
    return sets.at(static_cast<std::size_t>(set)).rewards.at(static_cast<std::size_t>(day - 1));
}

#include "meta/daily/DaylyRewardsSetsManager.h"

#include <cstddef>

namespace {

DaylyRewardSet TheList() {
    using T = DAYLY_REWARD_TYPE;
    DaylyRewardSet set;
    set.AddReward(1, T::COINS, 10);
    set.AddReward(2, T::MANA, 100);
    set.AddReward(3, T::COINS, 15);
    set.AddReward(4, T::PWP_HAMMER, 1);
    set.AddReward(5, T::UNLIMITED_LIVES, 60);
    set.AddReward(6, T::COINS, 20);
    set.AddReward(7, T::COINS, 15, T::PWP_HAMMER, 1, T::MANA, 100);
    set.AddReward(8, T::MANA, 100);
    set.AddReward(9, T::UNLIMITED_LIVES, 120);
    set.AddReward(10, T::PWP_SHUFFLER, 1);
    set.AddReward(11, T::MANA, 120);
    set.AddReward(12, T::PWP_CLONNER, 1);
    set.AddReward(13, T::COINS, 25);
    set.AddReward(14, T::COINS, 20, T::PWP_INFUSE, 1, T::MANA, 120);
    set.AddReward(15, T::COINS, 15);
    set.AddReward(16, T::MANA, 150);
    set.AddReward(17, T::UNLIMITED_LIVES, 180);
    set.AddReward(18, T::PWP_CLONNER, 1);
    set.AddReward(19, T::MANA, 180);
    set.AddReward(20, T::PWP_HAMMER, 2);
    set.AddReward(21, T::COINS, 30, T::PWP_RAINBOW, 1, T::MANA, 180);
    set.AddReward(22, T::UNLIMITED_LIVES, 360);
    set.AddReward(23, T::MANA, 200);
    set.AddReward(24, T::PWP_INFUSE, 2);
    set.AddReward(25, T::COINS, 50);
    set.AddReward(26, T::PWP_HAMMER, 3);
    set.AddReward(27, T::MANA, 300);
    set.AddReward(28, T::COINS, 100, T::PWP_CLONNER, 2, T::PWP_RAINBOW, 2);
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
    return sets.at(static_cast<std::size_t>(set)).rewards.at(static_cast<std::size_t>(day - 1));
}

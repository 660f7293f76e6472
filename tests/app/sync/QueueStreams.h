#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/sync/TransactionsQueue.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/app/ProfileStreamEdit.h"

// Queue streams for the tests: a queue that uses every member, its stream, and streams the
// game would never write itself, made by changing the graph of one it wrote.
namespace queue_test {

// Every counter distinct, lists of values, and a different snapshot in each of the four
// places, so that a member read into the wrong place shows.
inline TransactionsQueue Filled() {
    TransactionsQueue q;
    q.timestamp = 1'709'899'200'123;
    q.coins = 30;
    q.mana = -12;
    q.powerup1 = 1;
    q.powerup2 = 2;
    q.powerup3 = 3;
    q.powerup4 = 4;
    q.powerup5 = 5;
    q.removeAds = 1;
    q.coinsInRequest = 7;
    q.manaInRequest = 8;
    q.powerup1InRequest = -1;
    q.powerup2InRequest = -2;
    q.powerup3InRequest = -3;
    q.powerup4InRequest = -4;
    q.powerup5InRequest = -5;
    q.removeAdsInRequest = 2;
    q.levels = {17, 3, 250};
    q.levelsInRequest = {1, 2};
    q.monster = 6;
    q.monsterInRequest = 4;
    q.daylyRewardState = std::make_shared<const DaylyRewardState>(
        DaylyRewardState{5, 2, 638'400'000'000'000'000, 638'410'000'000'000'000});
    q.daylyRewardStateInRequest = std::make_shared<const DaylyRewardState>(
        DaylyRewardState{4, 2, 638'300'000'000'000'000, 638'410'000'000'000'000});
    q.missionState = std::make_shared<const MissionState>(
        MissionState{4, 11, {4, 5, 6}, {10, 20, 30}, 13, 1'709'899'200'000, false});
    q.missionStateInRequest = std::make_shared<const MissionState>(
        MissionState{4, 11, {4, 5, 6}, {10, 20, 30}, 9, 1'709'899'200'000, true});
    return q;
}

inline std::vector<uint8_t> StreamOf(const TransactionsQueue& queue,
                                     const TransactionsQueueFile::Lists& lists = {}) {
    auto bytes = TransactionsQueueFile::Write(queue, lists);
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes.ok() ? std::move(bytes).value() : std::vector<uint8_t>{};
}

inline TransactionsQueueFile ReadOk(const std::vector<uint8_t>& bytes) {
    auto file = TransactionsQueueFile::Read(bytes);
    EXPECT_TRUE(file.ok()) << file.error().message;
    return file.ok() ? std::move(file).value() : TransactionsQueueFile{};
}

inline std::vector<uint8_t> EditedStream(const TransactionsQueue& queue,
                                         const std::function<void(profile_test::Edit&)>& change) {
    engine::nrbf::Graph graph = profile_test::GraphOf(StreamOf(queue));
    profile_test::Edit edit(graph);
    change(edit);
    auto bytes = engine::nrbf::WriteStream(graph);
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes.ok() ? std::move(bytes).value() : std::vector<uint8_t>{};
}

}  // namespace queue_test

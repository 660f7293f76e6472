/*
 * Runs the same storage tests once on SQLite and once on PostgreSQL, the kind being the fixture's
 * parameter. Each test gets a TestStorage of its own and so starts without accounts, tokens or
 * profiles; a kind whose database is not configured is skipped. Profile tests hand WriteProfile a
 * function that turns the current profile, if there is one, into the new one, so reading and
 * writing belong to a single step of the storage. The last test relies on that when several
 * threads change one profile at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "server/ProfilePayloads.h"
#include "server/ProfileRules.h"

namespace server {
namespace {

using testing::StorageKind;
using testing::TestStorage;

class ServerStorageTest : public ::testing::TestWithParam<StorageKind> {
protected:
    // A skip in SetUp keeps the test body from running, so storage() is not called while
    // TestStorage holds a null pointer.
    void SetUp() override {
        if (!db_.available()) {
            GTEST_SKIP() << db_.why();
        }
    }

    ServerStorage& storage() { return db_.storage(); }

    std::string NewUser(const std::string& name) {
        return storage().FindOrCreateAccount(name, "user-" + name, 1).userId;
    }

    TestStorage db_{GetParam()};
};

TEST_P(ServerStorageTest, AnAccountIsFoundByItsNameAndSocialIdAndMadeOnlyOnce) {
    const Account ann = storage().FindOrCreateAccount("Ann", "user-ann", 10);
    // The second call offers a different user id and a later time; for a known name both are
    // ignored and the first account comes back.
    const Account again = storage().FindOrCreateAccount("Ann", "user-other", 20);
    const Account bob = storage().FindOrCreateAccount("Bob", "user-bob", 30);
    EXPECT_EQ(again, ann);
    EXPECT_EQ(ann.userId, "user-ann");
    EXPECT_NE(bob.socialId, ann.socialId);
    EXPECT_EQ(storage().FindAccountBySocialId(bob.socialId), bob);
    EXPECT_FALSE(storage().FindAccountBySocialId(bob.socialId + 100).has_value());
}

TEST_P(ServerStorageTest, ATokenNamesItsAccountForItsKindUntilRemoved) {
    const Account ann = storage().FindOrCreateAccount("Ann", "user-ann", 10);
    storage().AddToken("hash-a", TokenKind::Backend, ann.socialId, 11);
    EXPECT_EQ(storage().FindTokenAccount("hash-a", TokenKind::Backend), ann);
    // A lookup must match the kind as well as the hash, so a backend token cannot serve as a
    // social one.
    EXPECT_FALSE(storage().FindTokenAccount("hash-a", TokenKind::Social).has_value());
    EXPECT_FALSE(storage().FindTokenAccount("hash-b", TokenKind::Backend).has_value());
    storage().RemoveToken("hash-a");
    EXPECT_FALSE(storage().FindTokenAccount("hash-a", TokenKind::Backend).has_value());
}

TEST_P(ServerStorageTest, AProfileIsStoredWholeAndReadBackAfterAReopen) {
    const std::string user = NewUser("Ann");
    EXPECT_FALSE(storage().ReadProfile(user).has_value());
    const StoredProfile stored =
        storage().WriteProfile(user, [](const std::optional<StoredProfile>& current) {
            // The first write for a user hands the function an empty optional, which
            // ReplaceProfile accepts.
            EXPECT_FALSE(current.has_value());
            return ReplaceProfile(
                current, ReadAddNewProfileArgument(testing::WholeProfileArgument(10, 20)), 500);
        });
    EXPECT_EQ(storage().ReadProfile(user), stored);
    // The first storage is still open here, so an equal profile from the second one must have come
    // through the database and not from the first object's memory.
    const auto reopened = db_.Reopen();
    EXPECT_EQ(reopened->ReadProfile(user), stored);
}

TEST_P(ServerStorageTest, AChangeThatThrowsStoresNothing) {
    const std::string user = NewUser("Ann");
    const StoredProfile first = storage().WriteProfile(user, [](const auto& current) {
        return ReplaceProfile(current, ReadAddNewProfileArgument(testing::WholeProfileArgument()),
                              500);
    });
    EXPECT_THROW(storage().WriteProfile(user,
                                        [](const auto& current) -> StoredProfile {
                                            // Dereferencing is fine because the write above stored
                                            // a profile. The coins change in a copy before the
                                            // throw, so a storage that saved it anyway would show
                                            // 1 coin below.
                                            StoredProfile changed = *current;
                                            changed.record.coins = 1;
                                            throw std::runtime_error("refused midway");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(storage().ReadProfile(user), first);
    // The connection that rolled back serves the next call as before.
    const StoredProfile second = storage().WriteProfile(user, [](const auto& current) {
        return ApplyUpdate(current,
                           ReadUpdateProfileArgument(testing::UpdateArgument({{"coins", 5}})), 600);
    });
    // The whole profile starts with 100 coins by default and the update adds 5, which gives 105;
    // the coins from the refused change play no part.
    EXPECT_EQ(second.record.coins, 105);
}

TEST_P(ServerStorageTest, ConcurrentUpdatesOfOneUserLoseNoDeltaAndGetDistinctStamps) {
    const std::string user = NewUser("Ann");
    storage().WriteProfile(user, [](const auto& current) {
        return ReplaceProfile(current,
                              ReadAddNewProfileArgument(testing::WholeProfileArgument(0, 0)), 1000);
    });
    constexpr int kThreads = 8;
    constexpr int kUpdates = 25;
    // The outer vector gets its full size before any thread starts and each thread appends only to
    // its own entry, so the stamps need no lock.
    std::vector<std::vector<int64_t>> stamps(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            const ProfileUpdate update = ReadUpdateProfileArgument(
                testing::UpdateArgument({{"coins", t + 1}, {"mana", -1}}));
            for (int i = 0; i < kUpdates; ++i) {
                // A clock that stands still: the order comes from the stamps alone.
                stamps[t].push_back(storage()
                                        .WriteProfile(user,
                                                      [&](const auto& current) {
                                                          return ApplyUpdate(current, update, 1000);
                                                      })
                                        .saveTimestamp);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const auto stored = storage().ReadProfile(user);
    ASSERT_TRUE(stored.has_value());
    // Thread t adds t + 1 coins 25 times: 25 * (1 + 2 + ... + 8) = 25 * 36 = 900. Mana falls by 1
    // in each of the 200 updates, to -200.
    EXPECT_EQ(stored->record.coins, kUpdates * kThreads * (kThreads + 1) / 2);
    EXPECT_EQ(stored->record.mana, -kUpdates * kThreads);
    std::vector<int64_t> all;
    for (const auto& own : stamps) {
        // Each writer sees its own stamps rise.
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
        all.insert(all.end(), own.begin(), own.end());
    }
    // Sorting puts equal stamps next to each other, which is what adjacent_find looks for.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two writes shared a stamp";
    // The clock stays at 1000, so each of the 200 updates has to push the stamp up by one, ending
    // at 1200.
    EXPECT_EQ(stored->saveTimestamp, 1000 + kThreads * kUpdates);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ServerStorageTest, ::testing::Values(StorageKind::Sqlite),
                         testing::StorageKindName);
INSTANTIATE_TEST_SUITE_P(Postgres, ServerStorageTest, ::testing::Values(StorageKind::Postgres),
                         testing::StorageKindName);

}  // namespace
}  // namespace server

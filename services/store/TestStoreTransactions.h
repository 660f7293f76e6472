#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace services::store {

// The test store's own record of the purchases it handed to the game and the game has not
// finished yet (answered Complete, or confirmed after a Pending), kept in the data folder so
// that a purchase the game never got to grant is handed over again at the next start. Also
// the number of the next transaction, so that ids never repeat across runs.
//
// The file, "/testStoreTransactions.json":
//     {"nextTransaction": 3, "unfinished": [{"transactionId": "test-2", "productId": "..."}]}
struct TestStoreTransactions {
    static constexpr std::string_view kFileName = "/testStoreTransactions.json";

    struct Entry {
        std::string transactionId;
        std::string productId;
    };

    int64_t nextTransaction = 1;
    std::vector<Entry> unfinished;

    // The file as it stands; none means no transactions yet. One that cannot be read is
    // logged and counts as none.
    static TestStoreTransactions Load();
    // Replaces the file whole (DataFolder::WriteAtomic).
    engine::Status Save() const;

    // A new unfinished transaction of `productId`; returns its id ("test-<n>").
    std::string Add(const std::string& productId);
    const Entry* Find(std::string_view transactionId) const;
    // False when there was no such transaction.
    bool Remove(std::string_view transactionId);

    std::string ToJson() const;
    // Nothing when the text is not such a record.
    static engine::Result<TestStoreTransactions> FromJson(std::string_view text);
};

}  // namespace services::store

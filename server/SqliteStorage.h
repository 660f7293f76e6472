#pragma once

#include <filesystem>
#include <mutex>
#include <vector>

#include "server/ServerStorage.h"

struct sqlite3;

namespace server {

// The storage of a server that runs with no set-up: one SQLite file in write-ahead-log mode.
// Each write is one transaction begun with BEGIN IMMEDIATE, so the write lock is taken before
// anything is read and two writers never interleave; a writer of another process is waited
// for up to the busy timeout. Writers of this process queue on a mutex first, so they do not
// spin in SQLite's busy wait. Readers run beside the writer.
class SqliteStorage : public ServerStorage {
public:
    static constexpr int kDefaultBusyTimeoutMs = 5000;

    // Opens or creates the file and its tables; throws StorageError when it cannot.
    explicit SqliteStorage(std::filesystem::path file, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~SqliteStorage() override;

    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    Account FindOrCreateAccount(const std::string& name, const std::string& newUserId,
                                int64_t nowMs) override;
    std::optional<Account> FindAccountBySocialId(int64_t socialId) override;
    void AddToken(const std::string& tokenHash, TokenKind kind, int64_t socialId,
                  int64_t nowMs) override;
    std::optional<Account> FindTokenAccount(const std::string& tokenHash, TokenKind kind) override;
    void RemoveToken(const std::string& tokenHash) override;
    std::optional<StoredProfile> ReadProfile(const std::string& userId) override;
    StoredProfile WriteProfile(const std::string& userId, const ProfileChange& change) override;

private:
    class Lease;

    sqlite3* Open() const;
    sqlite3* Acquire();
    void Release(sqlite3* db);

    std::filesystem::path file_;
    int busyTimeoutMs_;
    std::mutex poolMutex_;
    std::vector<sqlite3*> idle_;
    std::mutex writeMutex_;
};

}  // namespace server

#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "server/ServerStorage.h"

struct pg_conn;

namespace server {

// The storage of a deployment that outgrows one machine: PostgreSQL through libpq, given a
// "postgresql://..." address. A profile write locks the user's account row (SELECT ... FOR
// UPDATE) for its transaction, so writes of one user queue while other users' go on beside
// them. Every statement is parameterised. Connections are pooled; one that broke is dropped and
// a new one made for the next call.
class PostgresStorage : public ServerStorage {
public:
    // Connects and makes the tables; throws StorageError when it cannot.
    explicit PostgresStorage(std::string address);
    ~PostgresStorage() override;

    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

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

    pg_conn* Connect() const;
    pg_conn* Acquire();
    void Release(pg_conn* connection);

    std::string address_;
    std::mutex poolMutex_;
    std::vector<pg_conn*> idle_;
};

}  // namespace server

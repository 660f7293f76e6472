#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/Account.h"
#include "server/ProfileRecord.h"
#include "server/TokenKind.h"

namespace server {

// Where the server keeps its accounts, its sessions and the players' profiles: SQLite in one
// file, or PostgreSQL. Every call is one transaction, so a failure (a StorageError, or an
// exception from a change) leaves nothing half stored. Calls may come from many threads at
// once.
class ServerStorage {
public:
    virtual ~ServerStorage() = default;

    // The account of `name`, made with `newUserId` when there is none yet.
    virtual Account FindOrCreateAccount(const std::string& name, const std::string& newUserId,
                                        int64_t nowMs) = 0;
    virtual std::optional<Account> FindAccountBySocialId(int64_t socialId) = 0;

    // Sessions are kept by the hash of their token, never by the token itself.
    virtual void AddToken(const std::string& tokenHash, TokenKind kind, int64_t socialId,
                          int64_t nowMs) = 0;
    virtual std::optional<Account> FindTokenAccount(const std::string& tokenHash,
                                                    TokenKind kind) = 0;
    virtual void RemoveToken(const std::string& tokenHash) = 0;

    virtual std::optional<StoredProfile> ReadProfile(const std::string& userId) = 0;

    // Runs `change` on the user's stored profile (or nothing) inside one write transaction that
    // holds the user's record locked, and stores what it returns. An exception from `change`
    // rolls back and passes on. Returns what was stored.
    using ProfileChange = std::function<StoredProfile(const std::optional<StoredProfile>&)>;
    virtual StoredProfile WriteProfile(const std::string& userId, const ProfileChange& change) = 0;
};

}  // namespace server

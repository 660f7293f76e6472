/*
 * Stores accounts, token hashes and profiles in one SQLite file through a pool of connections.
 * Each call leases a connection for its whole length. Reads are a single SELECT without an
 * explicit transaction; writes also take writeMutex_ and open a Transaction that rolls back unless
 * Commit is reached. Locals are declared in the order lease, mutex, transaction, statement, so
 * that they unwind in reverse: statements are finalized first and the connection goes back to the
 * pool last.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "server/StorageError.h"

namespace server {

namespace {

// sqlite3_errmsg describes the latest call on the connection, so this has to run before anything
// else uses db.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StorageError("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, because sqlite3_free releases the text that error points to.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError(std::string("sqlite: ") + message);
    }
}

// One prepared statement, its parameters bound by position from 1.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // On failure SQLite leaves statement_ null, so nothing leaks although the destructor does
        // not run for an object whose constructor threw.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            Fail(db, "prepare");
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be bound
        // and be gone before Step.
        Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, int64_t number) {
        Check(sqlite3_bind_int64(statement_, index, number));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        // Broken constraints and a lock still held after the busy timeout both arrive here and
        // become a StorageError.
        Fail(db_, "step");
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        // The text is fetched before its size, so the size belongs to the converted UTF-8 form.
        // Using that size keeps embedded zero bytes, and a NULL column reads as an empty string.
        const auto* text = sqlite3_column_text(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            Fail(db_, "bind");
        }
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN (IMMEDIATE for a write) ... COMMIT, rolled back when left by an exception.
class Transaction {
public:
    Transaction(sqlite3* db, bool write) : db_(db) {
        // If BEGIN fails the constructor throws, so the destructor does not run and no ROLLBACK is
        // sent for a transaction that never started.
        Exec(db, write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    ~Transaction() {
        if (!done_) {
            // Calls sqlite3_exec directly and ignores its result: Exec could throw, and an
            // exception leaving a destructor ends the program.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        Exec(db_, "COMMIT");
        // Set only after COMMIT has succeeded, so a failed commit is still rolled back by the
        // destructor.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// Reads at most one row. Each query passed in must select social_id, name and user_id in that
// order, since columns are taken by position.
std::optional<Account> AccountRow(Statement& statement) {
    if (!statement.Step()) {
        return std::nullopt;
    }
    return Account{statement.Int(0), statement.Text(1), statement.Text(2)};
}

}  // namespace

// A connection taken from the pool for one call and given back after it.
class SqliteStorage::Lease {
public:
    explicit Lease(SqliteStorage& storage) : storage_(storage), db_(storage.Acquire()) {}
    ~Lease() { storage_.Release(db_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    sqlite3* db() const { return db_; }

private:
    SqliteStorage& storage_;
    sqlite3* db_;
};

SqliteStorage::SqliteStorage(std::filesystem::path file, int busyTimeoutMs)
    : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs) {
    sqlite3* db = Open();
    try {
        // The journal mode is recorded in the database file, so setting it once is enough; the
        // settings in Open belong to a connection and are repeated for each.
        Exec(db, "PRAGMA journal_mode = WAL");
        // AUTOINCREMENT keeps a social id from being reused even after its row is deleted. IF NOT
        // EXISTS lets an existing file open with its data untouched, but it also means that
        // editing a column here does not alter tables already made.
        Exec(db,
             "CREATE TABLE IF NOT EXISTS accounts ("
             " social_id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " name TEXT NOT NULL UNIQUE,"
             " user_id TEXT NOT NULL UNIQUE,"
             " created_ms INTEGER NOT NULL);"
             "CREATE TABLE IF NOT EXISTS tokens ("
             " token_hash TEXT PRIMARY KEY,"
             " kind TEXT NOT NULL,"
             " social_id INTEGER NOT NULL REFERENCES accounts(social_id),"
             " created_ms INTEGER NOT NULL);"
             "CREATE TABLE IF NOT EXISTS profiles ("
             " user_id TEXT PRIMARY KEY REFERENCES accounts(user_id),"
             " save_timestamp INTEGER NOT NULL,"
             " record TEXT NOT NULL);");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection must be closed
        // here.
        sqlite3_close(db);
        throw;
    }
    idle_.push_back(db);
}

// Closes only idle connections, so every call must have returned its lease before the storage is
// destroyed.
SqliteStorage::~SqliteStorage() {
    for (sqlite3* db : idle_) {
        sqlite3_close(db);
    }
}

sqlite3* SqliteStorage::Open() const {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection. That relies on a lease giving it
    // to one thread at a time.
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still yield a handle. Its message is copied before the close because
        // the handle owns that text.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StorageError("sqlite: cannot open " + file_.string() + ": " + message);
    }
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    try {
        Exec(db, "PRAGMA foreign_keys = ON");
        // A reply is only sent once its change is on the disk: a device clears what it sent
        // when the reply comes, so an acknowledged change must survive a power cut too.
        Exec(db, "PRAGMA synchronous = FULL");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

// Reuses the connection given back last. A new one is opened after poolMutex_ is released, so a
// slow open does not hold up other calls.
sqlite3* SqliteStorage::Acquire() {
    {
        std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            sqlite3* db = idle_.back();
            idle_.pop_back();
            return db;
        }
    }
    return Open();
}

// Connections are kept, not closed, so the pool grows to the largest number of calls that ran at
// once.
void SqliteStorage::Release(sqlite3* db) {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(db);
}

Account SqliteStorage::FindOrCreateAccount(const std::string& name, const std::string& newUserId,
                                           int64_t nowMs) {
    Lease lease(*this);
    std::lock_guard writer(writeMutex_);
    Transaction transaction(lease.db(), true);
    // A known name makes the INSERT do nothing, and the SELECT then finds the older row: two
    // devices signing in as "Ann" get one social id. Only a clash of names is tolerated; a user id
    // already taken by another account makes Step throw.
    Statement insert(lease.db(),
                     "INSERT INTO accounts (name, user_id, created_ms) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (name) DO NOTHING");
    insert.Bind(1, name).Bind(2, newUserId).Bind(3, nowMs).Step();
    Statement select(lease.db(), "SELECT social_id, name, user_id FROM accounts WHERE name = ?1");
    select.Bind(1, name);
    auto account = AccountRow(select);
    if (!account) {
        throw StorageError("sqlite: account vanished while it was made");
    }
    transaction.Commit();
    return *account;
}

std::optional<Account> SqliteStorage::FindAccountBySocialId(int64_t socialId) {
    Lease lease(*this);
    Statement select(lease.db(),
                     "SELECT social_id, name, user_id FROM accounts WHERE social_id = ?1");
    select.Bind(1, socialId);
    return AccountRow(select);
}

void SqliteStorage::AddToken(const std::string& tokenHash, TokenKind kind, int64_t socialId,
                             int64_t nowMs) {
    Lease lease(*this);
    std::lock_guard writer(writeMutex_);
    Transaction transaction(lease.db(), true);
    // The foreign key refuses a social id without an account, and the primary key refuses a hash
    // already stored; both surface as StorageError.
    Statement insert(lease.db(),
                     "INSERT INTO tokens (token_hash, kind, social_id, created_ms) "
                     "VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, tokenHash).Bind(2, std::string(TokenKindName(kind))).Bind(3, socialId);
    insert.Bind(4, nowMs).Step();
    transaction.Commit();
}

std::optional<Account> SqliteStorage::FindTokenAccount(const std::string& tokenHash,
                                                       TokenKind kind) {
    Lease lease(*this);
    // The kind is part of the match, so a token of the other kind looks exactly like an unknown
    // one.
    Statement select(lease.db(),
                     "SELECT a.social_id, a.name, a.user_id FROM tokens t "
                     "JOIN accounts a ON a.social_id = t.social_id "
                     "WHERE t.token_hash = ?1 AND t.kind = ?2");
    select.Bind(1, tokenHash).Bind(2, std::string(TokenKindName(kind)));
    return AccountRow(select);
}

void SqliteStorage::RemoveToken(const std::string& tokenHash) {
    Lease lease(*this);
    std::lock_guard writer(writeMutex_);
    Transaction transaction(lease.db(), true);
    // Deleting an absent hash changes no rows and still commits, so revoking twice is harmless.
    Statement remove(lease.db(), "DELETE FROM tokens WHERE token_hash = ?1");
    remove.Bind(1, tokenHash).Step();
    transaction.Commit();
}

std::optional<StoredProfile> SqliteStorage::ReadProfile(const std::string& userId) {
    Lease lease(*this);
    Statement select(lease.db(), "SELECT save_timestamp, record FROM profiles WHERE user_id = ?1");
    select.Bind(1, userId);
    if (!select.Step()) {
        return std::nullopt;
    }
    // A runtime_error from decoding is passed on as StorageError, so callers meet one type for an
    // unreadable record and a failed query.
    try {
        return StoredProfile{select.Int(0), DecodeProfileRecord(select.Text(1))};
    } catch (const std::runtime_error& e) {
        throw StorageError(e.what());
    }
}

StoredProfile SqliteStorage::WriteProfile(const std::string& userId, const ProfileChange& change) {
    Lease lease(*this);
    std::lock_guard writer(writeMutex_);
    Transaction transaction(lease.db(), true);
    std::optional<StoredProfile> current;
    {
        // The inner scope finalizes this SELECT before change runs and the row is written.
        Statement select(lease.db(),
                         "SELECT save_timestamp, record FROM profiles WHERE user_id = ?1");
        select.Bind(1, userId);
        if (select.Step()) {
            try {
                current = StoredProfile{select.Int(0), DecodeProfileRecord(select.Text(1))};
            } catch (const std::runtime_error& e) {
                throw StorageError(e.what());
            }
        }
    }
    // Runs with writeMutex_ and the write transaction held, so change must not call a writing
    // method of this storage: the mutex is not recursive. A slow change also delays every other
    // writer. It receives nullopt when the user has no profile row yet.
    StoredProfile next = change(current);
    // One statement covers the first save and later ones; excluded names the values that the
    // INSERT offered. The foreign key requires an account with this user id.
    Statement upsert(lease.db(),
                     "INSERT INTO profiles (user_id, save_timestamp, record) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (user_id) DO UPDATE SET "
                     "save_timestamp = excluded.save_timestamp, record = excluded.record");
    upsert.Bind(1, userId).Bind(2, next.saveTimestamp).Bind(3, EncodeProfileRecord(next.record));
    upsert.Step();
    transaction.Commit();
    return next;
}

}  // namespace server

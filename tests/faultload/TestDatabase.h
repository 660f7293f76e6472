#pragma once

#include <filesystem>
#include <string>

namespace faultload {

enum class Database { Sqlite, Postgres };

// The database one run of the suite keeps the server's records in, made fresh for the run and
// removed after it: the SQLite file in the run's folder (the server makes it), or a schema of
// its own in the PostgreSQL cluster of QUILLMERE_TEST_POSTGRES_URL, which
// scripts/with-test-postgres.sh starts.
class TestDatabase {
public:
    // The cluster's address, or empty when the run has no cluster.
    static std::string PostgresBase();

    // Throws when the schema cannot be made.
    explicit TestDatabase(Database kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The server's --db: empty for its SQLite file.
    const std::string& serverDb() const { return address_; }
    const char* name() const { return kind_ == Database::Sqlite ? "SQLite" : "PostgreSQL"; }

    // After the server was killed: waits until the cluster has let go of every session of it,
    // so that a commit it had sent is either in or not, for good. Nothing to wait for with
    // SQLite, whose writer was the server's process. False after `seconds`.
    bool AwaitServerSessionsGone(double seconds) const;

private:
    Database kind_;
    std::string schema_;
    std::string address_;
};

}  // namespace faultload

/*
 * Turns one setting string into an open storage or into a text for the log. Both functions use the
 * same two helpers, so the log names the storage that is really opened.
 */
#include "server/OpenStorage.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace server {

namespace {

// The match is exact and case-sensitive; a string with another prefix is taken as a file path.
bool IsPostgresAddress(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::filesystem::path SqliteFile(const std::string& db, const std::filesystem::path& dataFolder) {
    return db.empty() ? dataFolder / "quillmere-server.sqlite" : std::filesystem::path(db);
}

}  // namespace

std::unique_ptr<ServerStorage> OpenStorage(const std::string& db,
                                           const std::filesystem::path& dataFolder) {
    if (IsPostgresAddress(db)) {
        return std::make_unique<PostgresStorage>(db);
    }
    return std::make_unique<SqliteStorage>(SqliteFile(db, dataFolder));
}

std::string DescribeStorage(const std::string& db, const std::filesystem::path& dataFolder) {
    if (IsPostgresAddress(db)) {
        return "PostgreSQL";
    }
    return "SQLite " + SqliteFile(db, dataFolder).string();
}

}  // namespace server

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/ServerStorage.h"

namespace server {

// The storage a --db value names: "postgresql://..." or "postgres://..." is PostgreSQL; an
// empty value is the SQLite file "quillmere-server.sqlite" in `dataFolder`; anything else is
// the path of a SQLite file. Throws StorageError when it cannot be opened.
std::unique_ptr<ServerStorage> OpenStorage(const std::string& db,
                                           const std::filesystem::path& dataFolder);

// What the log may say of a --db value: the database kind and, for a file, its path; never a
// PostgreSQL address (it may carry a password).
std::string DescribeStorage(const std::string& db, const std::filesystem::path& dataFolder);

}  // namespace server
